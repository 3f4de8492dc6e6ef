#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays the real Windows program under Wine with real keys on an X server of its own, as
# tests/support/player.py plays: the start window at its size, Enter, the arrows moving the
# piece, P holding the field under a box over the game window that a close of the window does
# not pass, Enter closing the box and the game going on, a game played to its score box, which
# reads the score of its landings and rows, and whose Enter brings back the start window with
# "Easy" selected; "&Quit", both close boxes and the end of the Windows session, at the start
# window and with a box open, ending the program with status 0, no untitled window showing, and
# nothing printed.
#
# usage: wine_play_test.sh WINE_RUN DLL_DIRS PROGRAM WINDOW_STYLES FIELD_WATCH ACCESSIBILITY_TREE
set -euo pipefail
. "$(dirname "$0")/wine_program.sh"
field_watch=$5 tree_exe=$6
make_prefix ""

# The start window, at its size; its line as START.
open_start_window() { # log name
    start_program "$1"
    START=$(wait_for_line "$start_title") || fail "$1: no start window"
    expect_client "$START" "$start_size"
}

# Whether an untitled window shows, as untitled, or else the program has ended.
untitled_or_ended() { untitled=$(untitled_window) || has_ended "$program_pid"; }

# The program ends with status 0 and prints nothing, and no untitled window shows on its way
# out: Wine's windows are looked at until the program has ended.
ends_cleanly() { # log name, what ended it
    untitled=
    wait_until 10 untitled_or_ended || fail "$2: the program is still running"
    [ -z "$untitled" ] || fail "$2: an untitled window showed: $untitled"
    expect_exit_status 0 "$2"
    expect_nothing_printed "$1"
}

echo "The keys play, P holds the game under a box, a game goes to its score box"
open_start_window keys
play open Return keys end
xdotool key Return
START=$(wait_for_line "$start_title") || fail "no start window after the score box"
wait_no_window "$game_title" || fail "the game window stayed open after the score box"
echo "Then the start window at Easy"
play open Return pace Easy
close_by_title "$game_title"
ends_cleanly keys "the close box of the game window"

echo "Quit and the start window's close box end the program"
open_start_window quit
xdotool key alt+q
ends_cleanly quit "Quit"
open_start_window close_start
close_by_title "$start_title"
ends_cleanly close_start "the close box of the start window"

echo "The end of the Windows session ends the program, at the start window and a box open"
open_start_window session_start
wineboot --end-session >/dev/null 2>&1 || true
ends_cleanly session_start "the end of the session at the start window"
open_start_window session
play open Return
xdotool key p
wait_for_line tumblet >/dev/null || fail "P showed no box"
wineboot --end-session >/dev/null 2>&1 || true
ends_cleanly session "the end of the session with a box open"

echo "passed"
