#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# The real Windows program in Wine's virtual desktop, which draws Windows' own frames: both
# windows at their client sizes with a minimise button and a close box, no maximise button and
# no sizing border; the "Pause" box modal over the game window (the window under it disabled),
# centred on it and not resizable. Whether the titles show whole in their title bars is left to
# the eye: with TUMBLET_SCREENSHOTS=DIR set, the desktop's screenshots of both windows and the
# box are kept in DIR.
#
# usage: wine_frames_test.sh WINE_RUN DLL_DIRS PROGRAM WINDOW_STYLES
set -euo pipefail
. "$(dirname "$0")/wine_program.sh"
make_prefix "$(window_fact screen)"

keep_screenshot() {
    screenshot "$1"
    [ -z "${TUMBLET_SCREENSHOTS:-}" ] || cp "$work/$1.png" "$TUMBLET_SCREENSHOTS/wine-$1.png"
}

expect_frame() { # line, client size
    local line=$1 title=${1%%|*}
    expect_client "$line" "$2"
    for style in min=1 max=0 sizing=0 close=1 disabled=0; do
        [ "$(field_of "$line" "${style%=*}")=" = "${style#*=}=" ] ||
            fail "\"$title\": ${style%=*} is $(field_of "$line" "${style%=*}"), not ${style#*=}"
    done
}

start_program desktop
start=$(wait_for_line "$start_title") || fail "no start window"
expect_frame "$start" "$start_size"
keep_screenshot start

xdotool key Return
game=$(wait_for_line "$game_title") || fail "no game window"
expect_frame "$game" "$game_size"
keep_screenshot game

play pause
box=$(window_line tumblet) || fail "the Pause box closed"
[ "$(field_of "$box" max)$(field_of "$box" sizing)" = 00 ] || fail "the box can be resized: $box"
keep_screenshot box

xdotool key Return
wait_no_window tumblet || fail "Enter did not close the box"
close_by_title "$game_title"
expect_exit_status 0 "the close box of the game window"
expect_nothing_printed desktop
echo "passed"
