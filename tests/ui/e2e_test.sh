#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays the real program on an X server of its own, with real key events, and checks what the
# screen shows. There is no window manager, so the close box is stood in for by close_window,
# which sends the WM_DELETE_WINDOW message a window manager sends when its close box is used.
#
# usage: e2e_test.sh PROGRAM CLOSE_WINDOW
# With TUMBLET_SCREENSHOTS set to a directory, the screenshots of both windows are kept there.
set -euo pipefail

program=$1
close_window=$2
. "$(dirname "$0")/../support/require_tools.sh"
require_tools Xvfb xdotool xwininfo import convert
. "$(dirname "$0")/../support/xserver.sh"


# The tests' screen, on which the start window is centred.
IFS=x read -r screen_width screen_height <<<"$(window_fact screen)"

check_start_window() { # id, screenshot
    geometry "$1"
    [ "${WIDTH}x$HEIGHT" = "$start_size" ] || fail "start window is ${WIDTH}x$HEIGHT"
    ((2 * X + WIDTH - screen_width <= 1 && 2 * X + WIDTH - screen_width >= -1)) ||
        fail "start window not centred across: X=$X"
    ((2 * Y + HEIGHT - screen_height <= 1 && 2 * Y + HEIGHT - screen_height >= -1)) ||
        fail "start window not centred down: Y=$Y"
    screenshot "$2"
    expect_pixel "$2" 5 200 "$orange" "start window background"
    expect_pixel "$2" 40 228 "$orange" "start window background"
}

check_game_window() { # id, screenshot
    geometry "$1"
    [ "${WIDTH}x$HEIGHT" = "$game_size" ] || fail "game window is ${WIDTH}x$HEIGHT"
    screenshot "$2"
    expect_pixel "$2" 50 400 "$orange" "game window background"
    for row in 5 12 20 24; do # field cells, from the bottom: borders and insides white
        expect_pixel "$2" 112 $((8 + 16 * row)) "$white" "field cell border"
        expect_pixel "$2" $((112 + 16 * 9 + 8)) $((8 + 16 * row + 8)) "$white" "field cell"
    done
    expect_pixel "$2" 110 200 "$black" "left wall"
    expect_pixel "$2" 111 200 "$black" "left wall"
    expect_pixel "$2" 273 200 "$black" "right wall"
    expect_pixel "$2" 274 200 "$black" "right wall"
    expect_pixel "$2" 200 409 "$black" "floor"
    expect_pixel "$2" 200 410 "$black" "floor"
    expect_pixel "$2" 16 72 "$black" "frame around the preview"
    expect_pixel "$2" 96 72 "$black" "frame around the preview"
    expect_pixel "$2" 24 48 "$grey" "preview cell border"
    expect_pixel "$2" 296 175 "$green" "frame around the score"
    expect_pixel "$2" 528 175 "$green" "frame around the score"
    local coloured=0
    for n in $(seq 0 11); do
        [ "$(pixel "$2" $((X + 32 + 16 * (n % 4))) $((Y + 56 + 16 * (n / 4))))" = "$grey" ] ||
            coloured=$((coloured + 1))
    done
    [ "$coloured" -eq 4 ] || fail "the preview shows $coloured coloured cells, not 4"
}

keep_screenshot() { # screenshot, name
    [ -n "${TUMBLET_SCREENSHOTS:-}" ] || return 0
    convert "$work/$1.png" -crop "${WIDTH}x$HEIGHT+$X+$Y" +repage "$TUMBLET_SCREENSHOTS/$2.png"
}

echo "Play a game to its end, then close the start window that comes back"
start_program first
start=$(wait_for_window "$start_title") || fail "no start window"
check_start_window "$start" start
keep_screenshot start start-window
xdotool key Return # Play holds the focus
game=$(wait_for_window "$game_title") || fail "Enter opened no game window"
wait_gone "$start" || fail "the start window stayed open"
check_game_window "$game" game
keep_screenshot game game-window

# Drop every piece straight down until the stack reaches the top and the score box shows.
box=
for _ in $(seq 120); do
    xdotool key Down
    box=$(wait_for_box "$game" 3) && break
done
[ -n "$box" ] || fail "the game did not end"
is_visible "$game" || fail "the game window closed before the score box"
[ "$(xdotool getwindowname "$box")" = tumblet ] || fail "the score box is not the program's"
screenshot box
geometry "$game"
keep_screenshot box game-over
xdotool key Return # OK
again=$(wait_for_window "$start_title") || fail "no start window after the game"
wait_gone "$game" || fail "the game window stayed open after the game"
check_start_window "$again" again
close_box "$again"
expect_exit_status 0 "close box of the start window"

echo "Close the game window with its close box"
start_program second
start=$(wait_for_window "$start_title") || fail "no start window"
xdotool key Return
game=$(wait_for_window "$game_title") || fail "Enter opened no game window"
close_box "$game"
expect_exit_status 0 "close box of the game window"

echo "End the program with Alt+Q"
start_program third
start=$(wait_for_window "$start_title") || fail "no start window"
xdotool key alt+q
expect_exit_status 0 "Alt+Q"
xdotool search --name "^$game_title\$" >/dev/null 2>&1 && fail "Alt+Q opened the game window"

# The stand-in for the close box must not report a message as sent that no window got.
"$close_window" 0x7fffffff 2>/dev/null && fail "close_window sent a message to a window that does not exist"

echo "passed"
