#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# What a screen reader on Windows reads of the real program under Wine, through UI Automation:
# each window and each box as the element of its own window, its name read from the program
# (the boxes by their text, not by their title "tumblet") and holding the keyboard's focus. Wine
# serves no more of UI Automation than that to a program of another process (see "What a screen
# reader reads" in docs/windows.md); accessibility_tree.exe reads it.
#
# usage: wine_accessibility_test.sh WINE_RUN DLL_DIRS PROGRAM WINDOW_STYLES ACCESSIBILITY_TREE
set -euo pipefail
tree_exe=$5
. "$(dirname "$0")/wine_program.sh"
make_prefix ""

# The line of the element of the window with this title, as accessibility_tree.exe reads it.
element_of() { timeout 60 wine "$tree_exe" window "$1" 2>"$work/tree.err" | tr -d '\r'; }
reads() { [ "$(element_of "$1")" = "$2" ]; }
expect_element() { # title, line
    wait_until 20 reads "$1" "$2" ||
        fail "the window \"$1\" reads \"$(element_of "$1")\", not \"$2\" $(cat "$work/tree.err")"
}

start_program game
wait_for_line "$start_title" >/dev/null || fail "no start window"
expect_element "$start_title" "window '$start_title' [focusable, focused]"

xdotool key Return
wait_for_line "$game_title" >/dev/null || fail "no game window"
expect_element "$game_title" "window '$game_title' [focusable, focused]"

xdotool key p
wait_for_line tumblet >/dev/null || fail "P showed no box"
expect_element tumblet "window 'Pause' [focusable, focused]"
xdotool key Return
wait_no_window tumblet || fail "Enter did not close the Pause box"

for _ in $(seq 80); do
    xdotool key Down
    wait_until 0.5 window_line tumblet >/dev/null && break
done
window_line tumblet >/dev/null || fail "eighty drops did not end the game"
score_line="^window 'Your score was -?[0-9]+' \\[focusable, focused\\]\$"
reads_score() { [[ $(element_of tumblet) =~ $score_line ]]; }
wait_until 20 reads_score || fail "the score box reads \"$(element_of tumblet)\""
xdotool key Return
wait_for_line "$start_title" >/dev/null || fail "no start window after the score box"

close_by_title "$start_title"
expect_exit_status 0 "the close box of the start window"
expect_nothing_printed game
echo "passed"
