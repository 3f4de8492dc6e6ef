#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program started where no display can be reached: it says so in one line on standard
# error and ends with status 1, never with Qt's abort and its advice to reinstall.
#
# usage: no_display_test.sh PROGRAM
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

dead_display=700
while [ -e "/tmp/.X11-unix/X$dead_display" ] || [ -e "/tmp/.X$dead_display-lock" ]; do
    dead_display=$((dead_display + 1))
done

failed=0
check() { # what, expected start of the line, environment...
    local what=$1 expected=$2
    shift 2
    local status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM \
        XDG_RUNTIME_DIR="$work" "$@" timeout 20 "$program" >"$work/out" 2>"$work/err" </dev/null ||
        status=$?
    local problem=
    [ "$status" -eq 1 ] || problem="exit status $status, not 1"
    [ -s "$work/out" ] && problem="it wrote to standard output"
    [ "$(wc -l <"$work/err")" -eq 1 ] || problem="standard error holds $(wc -l <"$work/err") lines"
    [[ "$(cat "$work/err")" == "$expected"* ]] || problem="the line is not \"$expected...\""
    if [ -n "$problem" ]; then
        echo "FAILED: $what: $problem; standard error:" >&2
        cat "$work/err" >&2
        failed=1
    else
        echo "$what: $(cat "$work/err")"
    fi
}

check "no display set" \
    "tumblet: cannot open a display (DISPLAY and WAYLAND_DISPLAY are not set)"
check "an X display with no server" \
    "tumblet: cannot open a display (no X server answers on DISPLAY=:$dead_display)" \
    DISPLAY=":$dead_display"
check "an X display with no server, X11 asked for" \
    "tumblet: cannot open a display (no X server answers on DISPLAY=:$dead_display)" \
    DISPLAY=":$dead_display" QT_QPA_PLATFORM=xcb
check "a Wayland display with no compositor" \
    "tumblet: cannot open a display (no Wayland compositor answers on WAYLAND_DISPLAY=wayland-9)" \
    WAYLAND_DISPLAY=wayland-9
[ "$failed" -eq 0 ] && echo passed
exit "$failed"
