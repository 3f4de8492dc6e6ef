#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# The fresh-machine test of each Debian release given, all at once: most of each one's time goes
# to downloads and installs, which leave the processors to the other. Each one's output goes to
# CACHE_DIR/fresh-SUITE.log and is printed whole once it ends. Passes when each passed, fails
# when one failed, and is skipped (77) when each was, as where the system tests are not asked
# for.
#
# usage: fresh_releases.sh SOURCE_DIR CACHE_DIR SUITE...
set -euo pipefail
source_dir=$1 cache=$2
shift 2
mkdir -p "$cache"
pids=()
for suite in "$@"; do
    "$(dirname "$0")/fresh_test.sh" "$suite" "$source_dir" "$cache" \
        </dev/null >"$cache/fresh-$suite.log" 2>&1 &
    pids+=($!)
done
# A SIGTERM reaches this script alone: each test is told too, and cleans up. A ctest time-out
# kills it outright, and the test's PID namespace ends them all.
trap 'kill -TERM "${pids[@]}" 2>/dev/null || true' TERM

passed=0 skipped=0 failed=0
for n in "${!pids[@]}"; do
    status=0
    wait "${pids[n]}" || status=$?
    echo "== ${*:n+1:1}: status $status"
    cat "$cache/fresh-${*:n+1:1}.log"
    case $status in
        0) passed=$((passed + 1)) ;;
        77) skipped=$((skipped + 1)) ;;
        *) failed=$((failed + 1)) ;;
    esac
done
echo "$passed passed, $failed failed, $skipped skipped"
[ "$failed" -eq 0 ] || exit 1
[ "$passed" -gt 0 ] || exit 77
