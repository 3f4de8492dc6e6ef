#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# The real Windows program under Wine at Windows' display scales of 125, 150 and 200 %: the game
# window's client area at its size times the scale, and the field's cells in whole pixels of one
# size, a cell's pitch (16 pixels at 100 %) times the scale apart.
#
# usage: wine_scale_test.sh WINE_RUN DLL_DIRS PROGRAM WINDOW_STYLES
set -euo pipefail
. "$(dirname "$0")/wine_program.sh"

# Runs of coloured pixels down each column of the field: "START LENGTH" a line.
coloured_runs() { # screenshot, field's left, top, width, height
    convert "$work/$1.png" -crop "$4x$5+$2+$3" +repage -depth 8 txt:- |
        awk -F'[ ,:]+' 'NR > 1 { x = $1; y = $2; coloured = ($0 !~ /#FFFFFF|#000000/)
                                 if (coloured && !on[x]) start[x] = y
                                 if (!coloured && on[x]) print start[x], y - start[x]
                                 on[x] = coloured }'
}

# Sets X and Y to the client area's place in the screenshots from the game window's line: the
# place of the X window that Wine draws the window's frame in, plus the client area's place in
# the frame. Wine 10 kept the game window at 200 %, larger than the screen, at the screen's
# corner, where the window's line put it above and left of the screen.
screen_origin() {
    local client_x client_y frame_x frame_y
    client_origin "$1"
    client_x=$X client_y=$Y
    IFS=, read -r frame_x frame_y _ <<<"$(field_of "$1" frame)"
    geometry "$(visible_window "$game_title")" || fail "no X window of the game window"
    X=$((X + client_x - frame_x)) Y=$((Y + client_y - frame_y))
}

for percent in 125 150 200; do
    echo "At $percent %"
    make_prefix ""
    dpi=$(printf '%08x' $((96 * percent / 100)))
    {
        printf 'REGEDIT4\n\n[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n"LogPixels"=dword:%s\n' "$dpi"
        printf '\n[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Hardware Profiles\\Current'
        printf '\\Software\\Fonts]\n"LogPixels"=dword:%s\n' "$dpi"
    } >"$work/scale.reg"
    wine regedit /S "$work/scale.reg" || fail "Wine did not take the scale"
    # A new scale holds from the next session, as on Windows from the next sign-in: Wine 10 gives
    # a display, whose scale Qt 6.8 reads, the LogPixels of the session's start.
    wineserver --wait
    start_program "scale$percent"
    wait_for_line "$start_title" >/dev/null || fail "$percent %: no start window"
    xdotool key Return
    game=$(wait_for_line "$game_title") || fail "$percent %: no game window"
    IFS=x read -r width height <<<"$game_size"
    expect_client "$game" "$(((width * percent + 50) / 100))x$(((height * percent + 50) / 100))"
    screen_origin "$game"
    cell=$((field_width / field_columns))
    pitch=$((cell * percent / 100))
    # The field at its place in the layout, whole cells only.
    left=$((X + field_x * percent / 100)) top=$((Y + field_y * percent / 100))
    across=$((field_columns * pitch)) down=$((field_rows * pitch))
    has_piece() {
        screenshot "field$percent"
        [ -n "$(coloured_runs "field$percent" "$left" "$top" "$across" "$down")" ]
    }
    wait_until 10 has_piece || fail "$percent %: no piece came"
    runs=$(coloured_runs "field$percent" "$left" "$top" "$across" "$down")
    lengths=$(echo "$runs" | awk '{ print $2 }' | sort -u)
    [ "$(echo "$lengths" | wc -l)" -eq 1 ] || fail "$percent %: cells of $(echo "$lengths" | tr '\n' ' ')pixels"
    first=$(echo "$runs" | awk 'NR == 1 { print $1 }')
    echo "$runs" | awk -v first="$first" -v pitch="$pitch" '($1 - first) % pitch { exit 1 }' ||
        fail "$percent %: cells not $pitch pixels apart: $(echo "$runs" | tr '\n' ' ')"
    echo "cells of $lengths pixels, $pitch apart"
    close_by_title "$game_title"
    expect_exit_status 0 "$percent %: the close box of the game window"
    wineserver --kill 2>/dev/null || true
    rm -rf "$WINEPREFIX"
done
echo "passed"
