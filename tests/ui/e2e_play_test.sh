#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays the real program with real keys on an X server of its own: the arrows move, turn and
# drop the falling piece, P holds the field while its box is open, the keyboard alone chooses
# each difficulty on the start window, and a game left alone at "Hard" ends by itself and brings
# the start window back.
#
# usage: e2e_play_test.sh PROGRAM FIELD_WATCH
set -euo pipefail

program=$1 field_watch=$2
. "$(dirname "$0")/../support/require_tools.sh"
require_tools Xvfb xdotool xwininfo import convert
. "$(dirname "$0")/../support/xserver.sh"
. "$(dirname "$0")/../support/field.sh"

shot_bounds() { # screenshot name; sets LEFT RIGHT TOP BOTTOM
    screenshot "$1"
    read -r LEFT RIGHT TOP BOTTOM < <(field "$1" | bounds) || fail "$1: the field is empty"
}

# Whether a new screenshot's field has bounds that pass the test given (shell code on LEFT,
# RIGHT, TOP and BOTTOM).
shot_passes() { # screenshot name, test
    screenshot "$1"
    read -r LEFT RIGHT TOP BOTTOM < <(field "$1" | bounds) && eval "$2"
}

# Takes screenshots until the field's bounds pass the test given, for up to 10 s: a key shows on
# the screen only once the program has handled it, which takes longer on a busy machine.
shoot_until() { wait_until 10 shot_passes "$@"; }

milliseconds() { date +%s%3N; }

# Whether a new screenshot shows a piece on the field. Sets TAKEN to when the screenshot began;
# one that shows none moves EMPTY_AT there.
shot_shows_piece() { # screenshot name
    TAKEN=$(milliseconds)
    screenshot "$1"
    read -r LEFT RIGHT TOP BOTTOM < <(field "$1" | bounds) && return 0
    EMPTY_AT=$TAKEN
    return 1
}

# Takes screenshots until the field shows a piece. Sets TAKEN to when the screenshot that shows
# it began, and SINCE to the milliseconds from the last moment the field was seen empty (or from
# SINCE as given) until that screenshot was done.
shoot_first_piece() { # screenshot name
    EMPTY_AT=$SINCE
    wait_until 10 shot_shows_piece "$1" || fail "$1: no piece came"
    SINCE=$(($(milliseconds) - EMPTY_AT))
}

has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null || true)" = "$1" ]; }

# Waits until the window given holds the keyboard focus, so that the keys sent next reach it.
wait_for_focus() { wait_until 5 has_focus "$1"; }

# The pace of the game just opened, in milliseconds per row, as PACE: its field watched for two
# seconds by field_watch, which sees each row a piece falls within milliseconds, and the longest
# fall of one piece timed, from the line that shows it at its highest to the last before a new
# piece enters above it. Screenshots would not do: on a busy machine one can take longer than a
# whole fall at "Hard".
pace_of_game() { # name
    "$field_watch" 2 $((X + field_x)) $((Y + field_y)) "${field_width}x$field_height" \
        "${field_columns}x$field_rows" >"$work/$1.fall" || fail "$1: the field could not be watched"
    local rows ms
    read -r rows ms < <(awk '$2 == 0 { next }
                             $2 > top { from = $1; highest = $2 }
                             { top = $2; if (highest - top > rows) { rows = highest - top; ms = $1 - from } }
                             END { print rows + 0, ms + 0 }' "$work/$1.fall")
    [ "$rows" -ge 3 ] || fail "$1: no piece fell more than $rows rows in 2 s: $(tr '\n' ' ' <"$work/$1.fall")"
    PACE=$((ms / rows))
}

# The difficulty whose tick (275, 125 or 40 ms) is nearest to a pace, by ratio.
pace_least_easy=$(window_fact pace_least_easy) pace_least_medium=$(window_fact pace_least_medium)
difficulty_of() { # ms per row
    if [ "$1" -ge "$pace_least_easy" ]; then
        echo Easy
    elif [ "$1" -ge "$pace_least_medium" ]; then
        echo Medium
    else
        echo Hard
    fi
}

echo "Arrows move, turn and drop the piece; P holds the game"
start_program keys
start=$(wait_for_window "$start_title") || fail "no start window"
SINCE=$(milliseconds) # the game cannot start before Enter
xdotool key Return # Easy: a row every 275 ms
game=$(wait_for_window "$game_title") || fail "no game window"
geometry "$game"
# The first tick brings the first piece at the top; every tick after it lowers the piece a row,
# and a busy machine may take a while between two screenshots.
shoot_first_piece first
[ "$TOP" -ge $((23 - SINCE / 275)) ] ||
    fail "the first piece is not at the top: its top row is $TOP ${SINCE} ms after the field was empty"

# Everything below compares columns and shapes, which a tick between key and screenshot leaves
# alone: a tick only lowers the piece.
was_left=$LEFT was_right=$RIGHT
xdotool key Left
# shellcheck disable=SC2016 # the tests of shoot_until run on each screenshot
shoot_until left '[ "$LEFT" -eq $((was_left - 1)) ] && [ "$RIGHT" -eq $((was_right - 1)) ]' ||
    fail "Left moved the piece from columns $was_left-$was_right to $LEFT-$RIGHT"

xdotool key Right Right
# shellcheck disable=SC2016
shoot_until right '[ "$LEFT" -eq $((was_left + 1)) ]' ||
    fail "two Rights took the piece to column $LEFT"

width=$((RIGHT - LEFT)) height=$((TOP - BOTTOM))
xdotool key Up
if [ "$width" -eq "$height" ]; then # the square does not turn
    shot_bounds turned
    [ $((RIGHT - LEFT)) -eq "$width" ] || fail "Up changed the square"
else
    # shellcheck disable=SC2016
    shoot_until turned '[ $((RIGHT - LEFT)) -eq "$height" ] && [ $((TOP - BOTTOM)) -eq "$width" ]' ||
        fail "Up did not turn the piece a quarter turn"
fi

# The box stands over the middle of the field; the piece is still near the top.
xdotool key P
box=$(wait_for_box "$game" 100) || fail "P showed no box"
screenshot paused1
sleep 1.2 # more than four ticks at Easy
screenshot paused2
[ "$(field paused1)" = "$(field paused2)" ] || fail "the field moved while the Pause box was open"
xdotool key Return # OK
wait_gone "$box" || fail "the Pause box did not close"
screenshot resumed
resumed=$(field resumed)
field_moved() { screenshot going && [ "$(field going)" != "$resumed" ]; }
wait_until 10 field_moved || fail "the game did not go on after the Pause box"

xdotool key Down
# shellcheck disable=SC2016
shoot_until dropped '[ "$BOTTOM" -eq 1 ]' ||
    fail "Down left the piece's lowest cell on row $BOTTOM, not the floor"
kill "$program_pid"
wait "$program_pid" 2>/dev/null || true
program_pid=

echo "The keyboard alone chooses the difficulty"
# From a fresh start window, "Play" holding the focus: keys, then the pace of the game they open.
play_by_keys() { # name, difficulty expected, keys...
    local name=$1 expected=$2
    shift 2
    start_program "$name"
    start=$(wait_for_window "$start_title") || fail "$name: no start window"
    wait_for_focus "$start" || fail "$name: the start window did not take the focus"
    xdotool key "$@"
    game=$(wait_for_window "$game_title") || fail "$name: $* opened no game window"
    geometry "$game"
    pace_of_game "$name"
    local got
    got=$(difficulty_of "$PACE")
    echo "$*: $PACE ms a row, $got"
    [ "$got" = "$expected" ] || fail "$*: the pace of $got, not $expected"
    kill "$program_pid"
    wait "$program_pid" 2>/dev/null || true
    program_pid=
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
# By the mouse: click "Hard", then "Play" (their centres, in pixels).
xdotool mousemove --window "$start" 232 160 click 1 sleep 0.2 \
    mousemove --window "$start" 224 228 click 1
game=$(wait_for_window "$game_title") || fail "no game window"
geometry "$game"
pace_of_game hard
echo "by the mouse: $PACE ms a row"
[ "$(difficulty_of "$PACE")" = Hard ] || fail "the game runs at $PACE ms a row: not the pace of Hard"
box=$(wait_for_box "$game" 600) || fail "the game at Hard did not end within a minute"
is_visible "$game" || fail "the game window closed before the score box"
xdotool key Return # OK
wait_for_window "$start_title" >/dev/null || fail "no start window after the game"
wait_gone "$game" || fail "the game window stayed open after the game"
kill "$program_pid"
wait "$program_pid" 2>/dev/null || true
program_pid=

echo "passed"
