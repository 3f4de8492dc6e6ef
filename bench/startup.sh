#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# The game seen from outside, on its own X server, side by side with a bare Qt Widgets program
# that opens one empty window of the start window's size:
#   - the time from exec to the start window mapped, and the peak resident memory once it shows
#     (the median of RUNS runs of each, taken in turn);
#   - the CPU time of the game process over 30 s of play at "Hard", nothing pressed: when a
#     game ends its score box is closed and a new game started, and only the time while a game
#     window is open and no box is shown counts as play, from half a second after the window
#     showed (its first paint belongs to the opening) to two looks before the box was seen
#     (building and showing the box belongs to the ending).
#
# usage: bench/startup.sh [BUILD_DIR] [RUNS]   (default build/default and 5; built already)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}
runs=${2:-5}
cmake --build "$build" --target tumblet bare_window desktop_probe >/dev/null
game=$build/app/tumblet
bare=$build/bench/bare_window
probe=$build/bench/desktop_probe

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

. xclients/xvfb.sh
start_xvfb "$work" || { echo "startup.sh: Xvfb did not start" >&2; exit 1; }
pids+=("$xvfb_pid")
export XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb
mkdir -m 700 "$XDG_RUNTIME_DIR"

StartTitle=$(window_fact start_title)
GameTitle=$(window_fact game_title)

stop() {
    kill "$1" 2>/dev/null || true
    for _ in $(seq 50); do
        kill -0 "$1" 2>/dev/null || return 0
        sleep 0.1
    done
}

# Starts a program, prints "pid milliseconds-to-window".
launch() {
    local out
    out=$("$probe" launch "$1" "$2" 2>>"$work/programs.log")
    pids+=("${out%% *}")
    echo "$out"
}

# One run of a program: prints "milliseconds-to-window peak-resident-kB", a second after the
# window showed.
measure() {
    local pid ms
    read -r pid ms < <(launch "$1" "$2")
    sleep 1
    local hwm
    hwm=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status")
    stop "$pid"
    echo "$ms $hwm"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
within() { awk -v r="$1" -v limit="$2" 'BEGIN { print (r <= limit) ? "within" : "OVER" }'; }

for _ in $(seq "$runs"); do
    measure "Bare window" "$bare" >>"$work/bare"
    measure "$StartTitle" "$game" >>"$work/game"
done
bare_ms=$(cut -d' ' -f1 "$work/bare" | median)
game_ms=$(cut -d' ' -f1 "$work/game" | median)
bare_kb=$(cut -d' ' -f2 "$work/bare" | median)
game_kb=$(cut -d' ' -f2 "$work/game" | median)

printf '%-44s %12s %12s %7s\n' "median of $runs runs" "bare Qt" "tumblet" "ratio"
r=$(ratio "$game_ms" "$bare_ms")
printf '%-44s %9s ms %9s ms %7s  %s 1.5 x\n' "exec to start window mapped" "$bare_ms" "$game_ms" \
    "$r" "$(within "$r" 1.5)"
r=$(ratio "$game_kb" "$bare_kb")
printf '%-44s %9s kB %9s kB %7s  %s 1.3 x\n' "peak resident memory, start window shown" \
    "$bare_kb" "$game_kb" "$r" "$(within "$r" 1.3)"

# --- CPU in play -----------------------------------------------------------------------------
now_ns() { date +%s%N; }
visible() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true; }
# The score box carries no title of the game's own (Qt names it after the program, in
# _NET_WM_NAME only): it shows as a second visible window of the game's class.
box_shown() {
    local shown
    shown=$(xdotool search --onlyvisible --class '^tumblet$' 2>/dev/null | wc -l || true)
    [ "$shown" -ge 2 ] && echo yes || echo no
}

# Clicks "Hard", then "Play", in the start window (places in pixels from its layout). Arrow
# keys would not do: from "Play" they move the focus onto "Hard" without choosing it.
start_hard_game() {
    local start=
    for _ in $(seq 100); do
        start=$(visible "^$StartTitle\$")
        [ -n "$start" ] && break
        sleep 0.05
    done
    [ -n "$start" ] || { echo "startup.sh: no start window" >&2; exit 1; }
    xdotool mousemove --window "$start" 200 160 sleep 0.1 click 1 sleep 0.2 \
        mousemove --window "$start" 224 228 sleep 0.1 click 1
    for _ in $(seq 100); do
        [ -n "$(visible "^$GameTitle\$")" ] && return 0
        sleep 0.05
    done
    echo "startup.sh: no game window" >&2
    exit 1
}

read -r pid _ < <(launch "$StartTitle" "$game")
want_ns=30000000000
played_ns=0
cpu_ns=0
games=0
while [ "$played_ns" -lt "$want_ns" ]; do
    start_hard_game
    games=$((games + 1))
    # The game window's first paint belongs to its opening, not to the play.
    sleep 0.5
    # Looks every 50 ms, keeping the time and CPU of the last looks in t and c. Building and
    # showing the box spans at most the two intervals before the look that sees it, so a look
    # counts as play only once two more have seen no box: play ends at t[0], c[0].
    t=("$(now_ns)")
    c=("$("$probe" cpu "$pid")")
    t0=${t[0]}
    c0=${c[0]}
    box=no
    while :; do
        sleep 0.05
        box=$(box_shown)
        t+=("$(now_ns)")
        c+=("$("$probe" cpu "$pid")")
        [ "$box" = yes ] && break
        if [ "${#t[@]}" -gt 2 ]; then
            t=("${t[@]:1}")
            c=("${c[@]:1}")
        fi
        [ $((played_ns + t[0] - t0)) -ge "$want_ns" ] && break
    done
    played_ns=$((played_ns + t[0] - t0))
    cpu_ns=$((cpu_ns + c[0] - c0))
    if [ "$box" = yes ]; then
        # The score box has the focus: Return presses its OK and the start window returns.
        xdotool key Return
    fi
done
hwm=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status")
stop "$pid"

awk -v cpu="$cpu_ns" -v played="$played_ns" -v games="$games" -v hwm="$hwm" 'BEGIN {
    printf "CPU of the game process in %.1f s of play at Hard (%d games): %.1f ms, %.3f %% of one core\n",
           played / 1e9, games, cpu / 1e6, 100 * cpu / played
    printf "peak resident memory after the play: %d kB\n", hwm
}'
