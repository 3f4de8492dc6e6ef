#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# What scripts/package copies of a tree to build from: its source files, and never a build
# folder inside it under any name (anything holding a CMakeCache.txt), the package's own
# output folder or a file deleted from a checkout; from a tree without git, and from a git
# checkout whose build folders are neither tracked nor ignored.
#
# usage: sources_test.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source_dir=$1 work=$2
. "$(dirname "$0")/../support/require_tools.sh"
require_tools git
rm -rf "$work"
tree=$work/tree
mkdir -p "$tree/scripts" "$tree/game" "$tree/obj-x86_64-linux-gnu/tests/package" \
    "$tree/build-trixie/app" "$tree/out/stage.1/tumblet-1.0.0"
cp "$source_dir/scripts/package" "$tree/scripts/"
touch "$tree/README.md" "$tree/game/rules.cpp" "$tree/game/CMakeCache.txt.in" \
    "$tree/obj-x86_64-linux-gnu/CMakeCache.txt" "$tree/obj-x86_64-linux-gnu/tests/package/copy" \
    "$tree/build-trixie/CMakeCache.txt" "$tree/build-trixie/app/tumblet" \
    "$tree/out/tumblet_1.0.0_amd64.deb" "$tree/out/stage.1/tumblet-1.0.0/README.md"

failed=0
check() { # what, the files expected...
    local what=$1 actual expected
    shift
    actual=$("$tree/scripts/package" --sources "$tree/out" | sort)
    expected=$(printf '%s\n' "$@" | sort)
    if [ "$actual" = "$expected" ]; then
        echo "ok: $what"
    else
        echo "FAILED: $what: copied"$'\n'"$actual"$'\n'"instead of"$'\n'"$expected" >&2
        failed=1
    fi
}

sources=(README.md game/rules.cpp game/CMakeCache.txt.in scripts/package)
check "a tree without git" "${sources[@]}"
git -C "$tree" init --quiet
git -C "$tree" add README.md game scripts
check "a checkout" "${sources[@]}"
rm "$tree/README.md"
check "a checkout with a tracked file deleted" "${sources[@]:1}"
exit $failed
