#!/usr/bin/env bash
# Plays the real program on an X server of its own, with real key events, and checks what the
# screen shows. There is no window manager, so the close box is stood in for by close_window,
# which sends the WM_DELETE_WINDOW message a window manager sends when its close box is used.
#
# usage: e2e_test.sh PROGRAM CLOSE_WINDOW
# With TUMBLET_SCREENSHOTS set to a directory, the screenshots of both windows are kept there.
set -euo pipefail

program=$1
close_window=$2
work=$(mktemp -d)
xvfb_pid=
program_pid=

cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAILED: $*" >&2
    for log in "$work"/*.log; do
        [ -s "$log" ] && { echo "--- $log" >&2; cat "$log" >&2; }
    done
    exit 1
}

# An X server on a free display of its own choosing.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || fail "the X server did not start"
export DISPLAY=":$(cat "$work/display")"
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# The id of the visible window with exactly this title, once it shows.
wait_for_window() {
    local id
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

is_visible() { xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; }

wait_gone() {
    for _ in $(seq 100); do
        is_visible "$1" || return 0
        sleep 0.1
    done
    return 1
}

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
    "$program" >"$work/$1.log" 2>&1 &
    program_pid=$!
}

# Waits for the program to end and checks its exit status.
expect_exit_status() {
    for _ in $(seq 100); do
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$program_pid" 2>/dev/null && fail "$2: the program is still running"
    local status=0
    wait "$program_pid" || status=$?
    program_pid=
    [ "$status" -eq "$1" ] || fail "$2: exit status $status, not $1"
}

start_title="Mire-Knights - Tumblet"
game_title="Mire-Knights -Tumblet-"
orange=FFC080 white=FFFFFF black=000000 grey=E0E0E0 green=00FF00

check_start_window() { # id, screenshot
    geometry "$1"
    [ "$WIDTH" -eq 281 ] && [ "$HEIGHT" -eq 255 ] || fail "start window is ${WIDTH}x$HEIGHT"
    [ $((2 * X + WIDTH - 1024)) -le 1 ] && [ $((2 * X + WIDTH - 1024)) -ge -1 ] ||
        fail "start window not centred across: X=$X"
    [ $((2 * Y + HEIGHT - 768)) -le 1 ] && [ $((2 * Y + HEIGHT - 768)) -ge -1 ] ||
        fail "start window not centred down: Y=$Y"
    screenshot "$2"
    expect_pixel "$2" 5 200 "$orange" "start window background"
    expect_pixel "$2" 40 228 "$orange" "start window background"
}

check_game_window() { # id, screenshot
    geometry "$1"
    [ "$WIDTH" -eq 545 ] && [ "$HEIGHT" -eq 423 ] || fail "game window is ${WIDTH}x$HEIGHT"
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

# Drop every piece straight down until the stack reaches the top and the score box shows. The
# box takes the focus from the game window.
box=
for _ in $(seq 120); do
    xdotool key Down
    sleep 0.3
    focus=$(xdotool getwindowfocus 2>/dev/null || true)
    if [ -n "$focus" ] && [ "$focus" != "$game" ] && is_visible "$focus"; then
        box=$focus
        break
    fi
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
"$close_window" "$again"
expect_exit_status 0 "close box of the start window"

echo "Close the game window with its close box"
start_program second
start=$(wait_for_window "$start_title") || fail "no start window"
xdotool key Return
game=$(wait_for_window "$game_title") || fail "Enter opened no game window"
"$close_window" "$game"
expect_exit_status 0 "close box of the game window"

echo "End the program with Alt+Q"
start_program third
start=$(wait_for_window "$start_title") || fail "no start window"
xdotool key alt+q
expect_exit_status 0 "Alt+Q"
xdotool search --name "^$game_title\$" >/dev/null 2>&1 && fail "Alt+Q opened the game window"

echo "passed"
