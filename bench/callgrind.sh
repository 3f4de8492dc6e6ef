#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# Counts the instructions the rules spend per tick and per key in a fixed game of 1000 pieces,
# under callgrind. Instruction counts do not depend on the load of the machine, so they compare
# across runs where times would not.
#
# usage: bench/callgrind.sh [BUILD_DIR]   (default build/default, configured already)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}
cmake --build "$build" --target fixed_game >/dev/null
driver=$build/bench/fixed_game
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The calls of each kind the driver made, by name: keys, falling, landing0 .. landing4.
"$driver" >"$work/calls"
calls() { awk -v k="$1" '$1 == k { print $2 }' "$work/calls"; }

# Instructions collected inside one of the driver's counted functions, over the whole game.
instructions() {
    valgrind --tool=callgrind --callgrind-out-file="$work/out" \
        --toggle-collect="*tumblet::bench::counted::$1" "$driver" >/dev/null 2>"$work/log"
    local n
    n=$(awk '/Collected :/ { print $NF }' "$work/log")
    if [ -z "$n" ] || [ "$n" -eq 0 ]; then
        echo "callgrind.sh: nothing collected in $1" >&2
        cat "$work/log" >&2
        exit 1
    fi
    echo "$n"
}

keys=$(instructions 'pressKey*')
falling=$(instructions 'fallingTick*')
landing=()
for rows in 0 1 2 3 4; do
    landing[rows]=$(instructions "landingTick<$rows>*")
done

per() { awk -v n="$1" -v d="$2" 'BEGIN { printf "%.0f", n / d }'; }
row() { printf '%-36s %10s %12s\n' "$1" "$2" "$3"; }

ticks=$(calls falling)
all=$falling
row "" calls instructions/call
row "Timer1_Timer, falling" "$ticks" "$(per "$falling" "$ticks")"
for rows in 0 1 2 3 4; do
    n=$(calls "landing$rows")
    ticks=$((ticks + n))
    all=$((all + landing[rows]))
    case $rows in
        0) label="Timer1_Timer, landing, no row" ;;
        1) label="Timer1_Timer, landing, 1 row" ;;
        *) label="Timer1_Timer, landing, $rows rows" ;;
    esac
    row "$label" "$n" "$(per "${landing[rows]}" "$n")"
done
row "Timer1_Timer, every tick of the game" "$ticks" "$(per "$all" "$ticks")"
row "Form_KeyDown" "$(calls keys)" "$(per "$keys" "$(calls keys)")"
echo "Board cells painted or read by a falling tick: at most $(calls most_cells_per_falling_tick)"
