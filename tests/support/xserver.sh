# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# An X server of its own for a test of the real program, and what the test does with it:
# windows by title, screenshots and their pixels, the program's exit status. Sourced by the
# end-to-end tests, which set $program first. The test's files lie in a folder of its own in
# the current one, which under ctest is the test's build folder, and go with it.

work=$(mktemp -d "$PWD/xserver.XXXXXX")
xvfb_pid=
program_pid=
short_runtime=

cleanup() {
    [ -z "$program_pid" ] || kill "$program_pid" 2>/dev/null || true
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work" ${short_runtime:+"$short_runtime"}
}
trap cleanup EXIT

fail() {
    echo "FAILED: $*" >&2
    for log in "$work"/*.log; do
        [ -s "$log" ] && { echo "--- $log" >&2; cat "$log" >&2; }
    done
    exit 1
}

. "$(dirname "${BASH_SOURCE[0]}")/../../xclients/xvfb.sh"
start_xvfb "$work" || fail "the X server did not start"
export QT_QPA_PLATFORM=xcb
# The runtime folder holds the Wayland sockets: where the test's folder lies too deep for them
# (see runtime_most in window_facts.txt), it is made in /tmp.
XDG_RUNTIME_DIR="$work/runtime"
if [ "$(printf %s "$XDG_RUNTIME_DIR" | wc -c)" -gt "$(window_fact runtime_most)" ]; then
    short_runtime=$(mktemp -d /tmp/tumblet-run.XXXXXX)
    XDG_RUNTIME_DIR=$short_runtime
else
    mkdir -m 700 "$XDG_RUNTIME_DIR"
fi
export XDG_RUNTIME_DIR

# Prints the id of a visible window with exactly this title, if one shows.
visible_window() {
    local id
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] && echo "$id"
}

# The id of the visible window with exactly this title, once it shows.
wait_for_window() { wait_until 10 visible_window "$1"; }

is_visible() { xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; }
is_hidden() { ! is_visible "$1"; }

wait_gone() { wait_until 10 is_hidden "$1"; }

# Window geometry as X, Y, WIDTH and HEIGHT.
geometry() { eval "$(xdotool getwindowgeometry --shell "$1")"; }

screenshot() { import -window root "$work/$1.png"; }

# The colour of a pixel of a screenshot as RRGGBB.
pixel() {
    convert "$work/$1.png" -crop "1x1+$2+$3" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | tr -d '#'
}

expect_pixel() { # screenshot, x, y (within the window at X, Y), colour, what
    local got
    got=$(pixel "$1" $((X + $2)) $((Y + $3)))
    [ "$got" = "$4" ] || fail "$5: pixel ($2, $3) of $1 is $got, not $4"
}

start_program() {
    # shellcheck disable=SC2154 # the test that sources this file names its program
    "$program" >"$work/$1.log" 2>&1 &
    program_pid=$!
}

has_ended() { ! kill -0 "$1" 2>/dev/null; }

# Waits for the program to end and checks its exit status.
expect_exit_status() {
    wait_until 10 has_ended "$program_pid" || fail "$2: the program is still running"
    local status=0
    wait "$program_pid" || status=$?
    program_pid=
    [ "$status" -eq "$1" ] || fail "$2: exit status $status, not $1"
}

# shellcheck disable=SC2034 # for the tests that source this file
start_title=$(window_fact start_title)
# shellcheck disable=SC2034
game_title=$(window_fact game_title)
# shellcheck disable=SC2034
start_size=$(window_fact start_size) game_size=$(window_fact game_size)
# The field in the game window's client area, and its columns and rows.
# shellcheck disable=SC2034
IFS='x+' read -r field_width field_height field_x field_y <<<"$(window_fact field)"
# shellcheck disable=SC2034
IFS=x read -r field_columns field_rows <<<"$(window_fact field_cells)"
# A colour written R,G,B as the pixels of ImageMagick's text output show it: RRGGBB.
hex_colour() { # R,G,B
    local red green blue
    IFS=, read -r red green blue <<<"$1"
    printf '%02X%02X%02X' "$red" "$green" "$blue"
}
# The windows' background and an empty cell as window_facts.txt has them, and the colours of
# Qt's style that the tests look for.
# shellcheck disable=SC2034
orange=$(hex_colour "$(window_fact background)") white=$(hex_colour "$(window_fact empty_cell)")
# shellcheck disable=SC2034
black=000000 grey=E0E0E0 green=00FF00

# Prints the id of the window holding the focus if it is a visible one other than the window
# given: a box the program opened over it.
focus_moved_from() {
    local focus
    focus=$(xdotool getwindowfocus 2>/dev/null || true)
    [ -n "$focus" ] && [ "$focus" != "$1" ] && is_visible "$focus" && echo "$focus"
}

# The id of a message box of the program once one has taken the focus from the window given,
# trying every 0.1 s as often as asked (50 by default).
wait_for_box() { # window id, tries
    local tries=${2:-50}
    wait_until "$((tries / 10)).$((tries % 10))" focus_moved_from "$1"
}

# Clicks a window's close box: sends it WM_DELETE_WINDOW, as a window manager does, and waits
# for the window to go.
close_box() { # window id
    # shellcheck disable=SC2154 # the test that clicks close boxes names the program for it
    "$close_window" "$1" || fail "the close box message did not reach the X server"
    wait_gone "$1" || fail "the close box of window $1 went unanswered"
}
