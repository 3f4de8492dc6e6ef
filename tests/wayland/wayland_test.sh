#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the real program natively on Wayland, under a headless weston of its own, and checks that
# the start window looks exactly as it does on X11, that the program prints no warning there and
# that SIGTERM ends it cleanly. A Wayland client cannot place its windows, so where the start
# window shows is weston's choice: the test finds it by its background colour.
#
# usage: wayland_test.sh PROGRAM
set -euo pipefail

program=$1
. "$(dirname "$0")/../support/require_tools.sh"
require_tools Xvfb xdotool xwininfo import convert compare weston weston-screenshooter
. "$(dirname "$0")/../support/xserver.sh"
# A desktop session's locale: in the C locale Qt warns of it on every platform.
export LC_ALL=C.UTF-8
weston_pid=
trap '[ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null; cleanup' EXIT

echo "The start window on X11, as the reference"
start_program x11
window=$(wait_for_window "$start_title") || fail "no start window on X11"
geometry "$window"
screenshot x11
convert "$work/x11.png" -crop "${WIDTH}x$HEIGHT+$X+$Y" +repage "$work/reference.png"
kill -TERM "$program_pid"
expect_exit_status 0 "SIGTERM on X11"

echo "The start window on Wayland"
# weston-screenshooter needs --debug; the pixman renderer draws into memory.
IFS=x read -r screen_width screen_height <<<"$(window_fact screen)"
weston --backend=headless-backend.so --use-pixman --width="$screen_width" \
    --height="$screen_height" --no-config --debug --socket=tumblet-test >"$work/weston.log" 2>&1 &
weston_pid=$!
wait_until 10 test -S "$XDG_RUNTIME_DIR/tumblet-test" || fail "weston did not start"
export WAYLAND_DISPLAY=tumblet-test QT_QPA_PLATFORM=wayland
unset DISPLAY
# Under the sanitizers: Mesa's EGL driver, which Qt starts on Wayland, is unloaded before the
# leak check, and only the slow unwinder follows its stacks back to the library.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:fast_unwind_on_malloc=0"
start_program wayland

# Crops the start window out of weston's screen, found as the area of its background colour;
# fails while the window is not drawn.
wayland_window() {
    local shots="$work/shots" shot area
    rm -rf "$shots" && mkdir "$shots"
    (cd "$shots" && weston-screenshooter >/dev/null 2>&1) || return 1
    shot=$(find "$shots" -name '*.png' | head -n 1)
    [ -n "$shot" ] || return 1
    area=$(convert "$shot" -fill black +opaque "#$orange" -fill white -opaque "#$orange" \
        -format '%@' info: 2>/dev/null)
    seen=${area%%+*}
    [ "$seen" = "${WIDTH}x$HEIGHT" ] || return 1
    convert "$shot" -crop "$area" +repage "$work/wayland.png"
}

# Whether the start window is drawn on Wayland as on X11; counts the pixels that differ.
same_as_x11() {
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended on Wayland"
    wayland_window || return 1
    differing=$(compare -metric AE "$work/reference.png" "$work/wayland.png" null: 2>&1 || true)
    [ "$differing" = 0 ]
}

seen=nothing differing=
# The sanitizer build on Wayland unwinds every allocation slowly: beside the other tests on two
# busy cores its first frame has taken more than 10 s.
wait_until 60 same_as_x11 || true
if [ "$seen" != "${WIDTH}x$HEIGHT" ]; then
    fail "the start window's background on Wayland covers $seen, not ${WIDTH}x$HEIGHT"
fi
[ "$differing" = 0 ] || fail "the start window on Wayland differs from X11 in $differing pixels"
kill -TERM "$program_pid"
expect_exit_status 0 "SIGTERM on Wayland"
[ ! -s "$work/wayland.log" ] || fail "the program printed on Wayland: $(cat "$work/wayland.log")"
echo "passed"
