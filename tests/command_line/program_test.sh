#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program asked for --version or --help where no display can be reached: it answers on
# standard output, nothing on standard error, and ends with status 0 without looking for a
# display; with the answer unwritable, status 1. The Windows program, under Wine, ends its lines
# as Windows does, with CR LF.
# usage: program_test.sh lf|crlf VERSION PROGRAM_COMMAND...
set -euo pipefail
line_end=
[ "$1" = crlf ] && line_end=$'\r'
version=$2
shift 2
program=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failed=0
check() { # what, expected status, expected first line of standard output, output, arguments...
    local what=$1 expected_status=$2 expected_line=$3 output=$4
    shift 4
    local status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM \
        XDG_RUNTIME_DIR="$work" timeout 60 "${program[@]}" "$@" >"$output" 2>"$work/err" </dev/null ||
        status=$?
    if [ "$status" -eq 77 ] && grep -q '^skipped: ' "$output" 2>/dev/null; then
        cat "$output" # the command that runs the program (Wine's) skips
        exit 77
    fi
    local problems=()
    [ "$status" -eq "$expected_status" ] || problems+=("exit status $status, not $expected_status")
    [ -s "$work/err" ] && problems+=("it wrote to standard error")
    if [ "$output" != /dev/full ]; then
        local line
        line=$(head -n1 "$output")
        [ "$line" = "$expected_line$line_end" ] || problems+=("its first line is \"$line\"")
    fi
    if [ "${#problems[@]}" -gt 0 ]; then
        echo "FAILED: $what: $(printf '%s; ' "${problems[@]}")standard error:" >&2
        cat "$work/err" >&2
        failed=1
    else
        echo "$what: status $status"
    fi
}

usage="Usage: tumblet [QT-OPTION]..."
check "--version" 0 "tumblet $version" "$work/out" --version
[ "$(wc -l <"$work/out")" -eq 1 ] || { echo "FAILED: --version wrote not one line" >&2; failed=1; }
check "--help" 0 "$usage" "$work/out" --help
grep -q '^  --version ' "$work/out" || { echo "FAILED: --help lists no --version" >&2; failed=1; }
check "--help among Qt's options, X11 asked for" 0 "$usage" "$work/out" -platform xcb --help
check "--version to a full disk" 1 "" /dev/full --version
[ "$failed" -eq 0 ] && echo passed
exit "$failed"
