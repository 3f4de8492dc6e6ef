#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays the real Windows program under Wine with real keys on an X server of its own: the start
# window at its size, Enter, the arrows moving the piece, P holding the field under a box over
# the game window that a close of the window does not pass, Enter closing the box and the game
# going on, a game played to its score box, whose Enter brings back the start window with
# "Easy" selected; "&Quit", both close boxes and the end of the Windows session, at the start
# window and with a box open, ending the program with status 0, no untitled window showing, and
# nothing printed.
#
# usage: wine_play_test.sh WINE_RUN DLL_DIRS PROGRAM WINDOW_STYLES
set -euo pipefail
. "$(dirname "$0")/wine_program.sh"
make_prefix ""

milliseconds() { date +%s%3N; }
shot_bounds() { # screenshot name; sets LEFT RIGHT TOP BOTTOM
    screenshot "$1"
    # shellcheck disable=SC2034 # RIGHT, as the Linux tests read it, is not needed here
    read -r LEFT RIGHT TOP BOTTOM < <(field "$1" | bounds)
}
shoot_until() { wait_until 10 shot_passes "$@"; }
shot_passes() { shot_bounds "$1" && eval "$2"; }

# The start window, at its size; its line as START.
open_start_window() { # log name
    start_program "$1"
    START=$(wait_for_line "$start_title") || fail "$1: no start window"
    expect_client "$START" "$start_size"
}

# The game window from the start window's keys, at its size; its line as GAME, its client
# area's place as X and Y.
open_game_window() { # keys...
    xdotool key "$@"
    GAME=$(wait_for_line "$game_title") || fail "$*: no game window"
    expect_client "$GAME" "$game_size"
    client_origin "$GAME"
    wait_no_window "$start_title" || fail "$*: the start window stayed open"
}

# The pace of the game's first piece in milliseconds a row, as PACE, from screenshots over a
# second or until it lands.
pace_of_first_piece() {
    local first_at='' first_top='' at
    for n in $(seq 40); do
        at=$(milliseconds)
        shot_bounds "pace-$n" || continue
        [ -n "$first_at" ] || first_at=$at first_top=$TOP
        if [ "$BOTTOM" -le 1 ] || [ $((at - first_at)) -ge 1200 ]; then break; fi
    done
    [ -n "$first_at" ] || fail "no piece fell"
    local rows=$((first_top - TOP))
    [ "$rows" -ge 3 ] || fail "the first piece fell $rows rows in $((at - first_at)) ms"
    PACE=$(((at - first_at) / rows))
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

echo "The keys play; P holds the game under a box over the game window"
open_start_window keys
open_game_window Return
wait_until 10 shot_bounds first || fail "no piece came"
# shellcheck disable=SC2034 # the tests of shoot_until read it
was_left=$LEFT
xdotool key Left
# shellcheck disable=SC2016 # shoot_until evaluates it on each screenshot
shoot_until left '[ "$LEFT" -eq $((was_left - 1)) ]' || fail "Left moved the piece to column $LEFT"
xdotool key Right Right
# shellcheck disable=SC2016
shoot_until right '[ "$LEFT" -eq $((was_left + 1)) ]' || fail "Right moved the piece to column $LEFT"

xdotool key p
expect_pause_box
screenshot paused1
close_by_title "$game_title" # ignored while the box is open
sleep 1.2 # more than four ticks at Easy
screenshot paused2
[ "$(field paused1)" = "$(field paused2)" ] || fail "the field moved while the Pause box was open"
window_line tumblet >/dev/null || fail "a close of the game window closed the box"
window_line "$game_title" >/dev/null || fail "a close of the game window under the box closed it"
xdotool key Return
wait_no_window tumblet || fail "Enter did not close the Pause box"
resumed=$(field paused2)
field_moved() { screenshot going && [ "$(field going)" != "$resumed" ]; }
wait_until 10 field_moved || fail "the game did not go on after the Pause box"

echo "A game to its score box, then the start window at Easy"
for _ in $(seq 80); do
    xdotool key Down
    box=$(wait_until 0.5 window_line tumblet) && break
done
[ -n "${box:-}" ] || fail "eighty drops did not end the game"
xdotool key Return
START=$(wait_for_line "$start_title") || fail "no start window after the score box"
wait_no_window "$game_title" || fail "the game window stayed open after the score box"
open_game_window Return
pace_of_first_piece
echo "the game after the score box: $PACE ms a row"
[ "$PACE" -ge "$(window_fact pace_least_easy)" ] || fail "the start window after the score box played at $PACE ms a row, not Easy's 275"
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
open_game_window Return
xdotool key p
wait_for_line tumblet >/dev/null || fail "P showed no box"
wineboot --end-session >/dev/null 2>&1 || true
ends_cleanly session "the end of the session with a box open"

echo "passed"
