#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build under Wine, on an X server of its own, beside a bare Qt window built the same
# way: the time from exec to the start window mapped, each run in turn, in one Wine prefix made
# for the measurement.
#
# usage: bench/startup_windows.sh [BUILD_DIR] [RUNS]   (default build/windows and 5; built already)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build/windows}")
runs=${2:-5}
dll_dirs=$(sed -n 's/^TUMBLET_DLL_PATH:INTERNAL=//p' "$build/CMakeCache.txt")
game=$build/app/tumblet.exe
bare=$build/bench/bare_window.exe
styles=$build/devtools/window_styles.exe

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    wineserver --kill 2>/dev/null || true
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
. xclients/xvfb.sh
start_xvfb "$work" || { echo "the X server did not start" >&2; exit 1; }
. devtools/wine_settings.sh
export WINEPREFIX=$work/prefix
devtools/wine_run.sh "$dll_dirs" "$styles" >/dev/null
wine_settings "$work/x11.reg" unmanaged

shown() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }

# Milliseconds from exec to the window of the title given mapped.
time_to_window() { # program, title
    local started pid
    started=${EPOCHREALTIME/[.,]/}
    devtools/wine_run.sh "$dll_dirs" "$1" >/dev/null 2>&1 &
    pid=$!
    until shown "$2"; do sleep 0.005; done
    echo $(((${EPOCHREALTIME/[.,]/} - started) / 1000))
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

for _ in $(seq "$runs"); do
    time_to_window "$game" "$(window_fact start_title)" >>"$work/game"
    time_to_window "$bare" "Bare window" >>"$work/bare"
done
echo "exec to the window under Wine, median of $runs (ms): game $(median <"$work/game")," \
    "bare Qt window $(median <"$work/bare")"
echo "game: $(tr '\n' ' ' <"$work/game")"
echo "bare: $(tr '\n' ' ' <"$work/bare")"
