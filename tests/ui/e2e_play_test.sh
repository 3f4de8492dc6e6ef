#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays the real program with real keys on an X server of its own, as tests/support/player.sh
# plays (the arrows move, turn and drop the falling piece, P holds the field while its box is
# open), and the keyboard alone chooses each difficulty on the start window, and a game left
# alone at "Hard" ends by itself and brings the start window back.
#
# usage: e2e_play_test.sh PROGRAM FIELD_WATCH
set -euo pipefail

program=$1 field_watch=$2
. "$(dirname "$0")/../support/require_tools.sh"
require_tools Xvfb xdotool xwininfo import convert
. "$(dirname "$0")/../support/xserver.sh"
. "$(dirname "$0")/../support/field.sh"
. "$(dirname "$0")/../support/player.sh"

has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null || true)" = "$1" ]; }

# Waits until the window given holds the keyboard focus, so that the keys sent next reach it.
wait_for_focus() { wait_until 5 has_focus "$1"; }

# The game window from the keys given, as game, its place as X and Y.
open_game_window() { # keys...
    xdotool key "$@"
    game=$(wait_for_window "$game_title") || fail "$*: opened no game window"
    geometry "$game"
}

# The box that P shows takes the focus from the game window.
pause_box_shown() { box=$(wait_for_box "$game" 100) || fail "P showed no box"; }
expect_pause_box_held() {
    is_visible "$box" || fail "the Pause box closed by itself"
    is_visible "$game" || fail "the game window closed under the Pause box"
}
pause_box_gone() { is_hidden "$box"; }

stop_program() {
    kill "$program_pid"
    wait "$program_pid" 2>/dev/null || true
    program_pid=
}

echo "Arrows move, turn and drop the piece; P holds the game"
start_program keys
start=$(wait_for_window "$start_title") || fail "no start window"
SINCE=$(milliseconds) # the game cannot start before Enter
open_game_window Return # Easy
play_the_keys
stop_program

echo "The keyboard alone chooses the difficulty"
# From a fresh start window, "Play" holding the focus: keys, then the pace of the game they open.
play_by_keys() { # name, difficulty expected, keys...
    local name=$1 expected=$2
    shift 2
    start_program "$name"
    start=$(wait_for_window "$start_title") || fail "$name: no start window"
    wait_for_focus "$start" || fail "$name: the start window did not take the focus"
    open_game_window "$@"
    expect_pace "$name" "$expected" "$*"
    stop_program
}
play_by_keys easy Easy Tab Tab Return
play_by_keys medium Medium Tab Tab Right Return
play_by_keys hard Hard Tab Tab Right Right Return
# Shift+Tab from "Play" enters the group at its selection: Easy at first, Hard once chosen.
play_by_keys back_to_easy Medium shift+Tab Right Return
play_by_keys back_to_hard Medium Tab Tab Left Tab shift+Tab Left Return
# On GNOME Qt's theme lets Enter press the focused button, as Space does; on an option it
# still plays.
XDG_CURRENT_DESKTOP=GNOME play_by_keys gnome_medium Medium Tab Tab Right Return

echo "A game left alone at Hard ends by itself"
start_program hard
start=$(wait_for_window "$start_title") || fail "no start window"
# By the mouse: click "Hard", then "Play".
IFS=, read -r hard_x hard_y <<<"$(window_fact hard_option)"
IFS=, read -r play_x play_y <<<"$(window_fact play_button)"
xdotool mousemove --window "$start" "$hard_x" "$hard_y" click 1 sleep 0.2 \
    mousemove --window "$start" "$play_x" "$play_y" click 1
game=$(wait_for_window "$game_title") || fail "no game window"
geometry "$game"
expect_pace hard Hard "by the mouse"
box=$(wait_for_box "$game" 600) || fail "the game at Hard did not end within a minute"
is_visible "$game" || fail "the game window closed before the score box"
xdotool key Return # OK
wait_for_window "$start_title" >/dev/null || fail "no start window after the game"
wait_gone "$game" || fail "the game window stayed open after the game"
stop_program

echo "passed"
