# shellcheck shell=bash
# SPDX-FileCopyrightText: 2027 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# The player of the tests that play the real program, natively and under Wine: the keys, what
# each must do to the falling piece, and the game's pace. Sourced after xserver.sh (the Wine
# tests source it through tests/windows/wine_program.sh) and field.sh, with field_watch set to
# the program that watches the field (field_watch.cpp, a program of this machine in the Windows
# build too). The test says how its program shows the box that P opens, by defining:
#   pause_box_shown        waits for the box, and checks it as the system shows it
#   expect_pause_box_held  fails unless the box and the game window under it still show
#   pause_box_gone         whether the box has gone
# and leaves X and Y at the place of the game window's client area on the screen.

milliseconds() { date +%s%3N; }

# The field of a new screenshot, as LEFT RIGHT TOP BOTTOM (see field.sh); fails where it is
# empty.
shot_bounds() { # screenshot name
    screenshot "$1"
    read -r LEFT RIGHT TOP BOTTOM < <(field "$1" | bounds)
}

# Whether a new screenshot's field passes a check: a function of this file's, called with its
# arguments, which reads LEFT, RIGHT, TOP and BOTTOM.
shot_passes() { # screenshot name, check, arguments...
    shot_bounds "$1" && "${@:2}"
}

# Takes screenshots until the field passes the check given, for up to 10 s: a key shows on the
# screen only once the program has handled it, which takes longer on a busy machine.
shoot_until() { wait_until 10 shot_passes "$@"; }

# The checks of shoot_until.
in_columns() { [ "$LEFT" -eq "$1" ] && [ "$RIGHT" -eq "$2" ]; } # leftmost, rightmost
spans() { [ $((RIGHT - LEFT)) -eq "$1" ] && [ $((TOP - BOTTOM)) -eq "$2" ]; } # columns, rows

# Whether a new screenshot shows a piece on the field. Sets TAKEN to when the screenshot began;
# one that shows none moves EMPTY_AT there.
shot_shows_piece() { # screenshot name
    TAKEN=$(milliseconds)
    shot_bounds "$1" && return 0
    EMPTY_AT=$TAKEN
    return 1
}

# Takes screenshots until the field shows a piece. Sets SINCE to the milliseconds from the last
# moment the field was seen empty (or from SINCE as given) until that screenshot was done.
shoot_first_piece() { # screenshot name
    EMPTY_AT=$SINCE
    wait_until 10 shot_shows_piece "$1" || fail "$1: no piece came"
    SINCE=$(($(milliseconds) - EMPTY_AT))
}

# A game just opened at Easy (a row every 275 ms) from the keys pressed at SINCE, played by its
# keys: the first piece enters at the top, Left and Right move it a column, Up turns it a
# quarter turn, P holds the field under a box until Enter closes the box and the game goes on,
# and Down drops the piece to the floor.
play_the_keys() {
    # The first tick brings the first piece at the top; every tick after it lowers the piece a
    # row, and a busy machine may take a while between two screenshots.
    shoot_first_piece first
    [ "$TOP" -ge $((23 - SINCE / 275)) ] ||
        fail "the first piece is not at the top: its top row is $TOP ${SINCE} ms after the field was empty"

    # Everything below compares columns and shapes, which a tick between key and screenshot
    # leaves alone: a tick only lowers the piece.
    local left=$LEFT right=$RIGHT
    xdotool key Left
    shoot_until left in_columns $((left - 1)) $((right - 1)) ||
        fail "Left moved the piece from columns $left-$right to $LEFT-$RIGHT"
    xdotool key Right Right
    shoot_until right in_columns $((left + 1)) $((right + 1)) ||
        fail "two Rights moved the piece from columns $left-$right to $LEFT-$RIGHT"

    local width=$((RIGHT - LEFT)) height=$((TOP - BOTTOM))
    xdotool key Up
    if [ "$width" -eq "$height" ]; then # the square does not turn
        shot_bounds turned || fail "Up took the square off the field"
        spans "$width" "$height" || fail "Up changed the square"
    else
        shoot_until turned spans "$height" "$width" ||
            fail "Up did not turn the piece a quarter turn: it spans $((RIGHT - LEFT + 1)) columns, $((TOP - BOTTOM + 1)) rows"
    fi

    # The box stands over the middle of the field; the piece is still near the top.
    xdotool key p
    pause_box_shown
    screenshot paused1
    sleep 1.2 # more than four ticks at Easy
    screenshot paused2
    [ "$(field paused1)" = "$(field paused2)" ] || fail "the field moved while the Pause box was open"
    expect_pause_box_held
    xdotool key Return # OK
    wait_until 20 pause_box_gone || fail "Enter did not close the Pause box"
    resumed=$(field paused2)
    wait_until 10 field_moved || fail "the game did not go on after the Pause box"

    # Down drops the piece to the floor at once: the watch sees the field's lowest coloured row
    # go from where the piece falls to the floor in one step, where the ticks alone would lower
    # it a row at a time.
    watch_field dropped 2 &
    local watch=$!
    # shellcheck disable=SC2154 # xserver.sh makes the test's folder
    wait_until 10 test -s "$work/dropped.fall" || fail "the field could not be watched"
    xdotool key Down
    wait "$watch" || fail "the field could not be watched"
    awk '$3 == 0 { next }
         lowest > 2 && $3 == 1 { dropped = 1 }
         { lowest = $3 }
         END { exit !dropped }' "$work/dropped.fall" ||
        fail "Down did not drop the piece to the floor: its lowest rows went $(awk '{ printf "%s ", $3 }' "$work/dropped.fall")"
}
field_moved() { screenshot going && [ "$(field going)" != "$resumed" ]; }

# The field of the game window watched by field_watch for the seconds given, its lines into
# NAME.fall in the test's folder: "MS TOP BOTTOM" at each change of the rows its coloured cells
# span.
watch_field() { # name, seconds
    # shellcheck disable=SC2154 # the test that sources this file names the watch
    "$field_watch" "$2" $((X + field_x)) $((Y + field_y)) "${field_width}x$field_height" \
        "${field_columns}x$field_rows" >"$work/$1.fall"
}

# The pace of the game just opened, in milliseconds a row, as PACE: its field watched for two
# seconds by field_watch, which sees each row a piece falls within milliseconds, and the longest
# fall of one piece timed, from the line that shows it at its highest to the last before a new
# piece enters above it. Screenshots would not do: on a busy machine one can take longer than a
# whole fall at "Hard".
pace_of_game() { # name
    watch_field "$1" 2 || fail "$1: the field could not be watched"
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
difficulty_of() { # ms a row
    if [ "$1" -ge "$pace_least_easy" ]; then
        echo Easy
    elif [ "$1" -ge "$pace_least_medium" ]; then
        echo Medium
    else
        echo Hard
    fi
}

# The game just opened runs at the pace of the difficulty given.
expect_pace() { # name, difficulty, what chose it
    pace_of_game "$1"
    local got
    got=$(difficulty_of "$PACE")
    echo "$3: $PACE ms a row, $got"
    [ "$got" = "$2" ] || fail "$3: the pace of $got ($PACE ms a row), not $2"
}
