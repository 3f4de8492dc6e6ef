# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# The real Windows program under Wine, on an X server of its own (tests/support/xserver.sh),
# in a Wine prefix made anew in the test's build folder. Sourced by the Wine tests, which are
# called as TEST WINE_RUN DLL_DIRS PROGRAM WINDOW_STYLES.
#   WINE_RUN       devtools/wine_run.sh, which runs a program of the build under Wine
#   DLL_DIRS       where the program finds its libraries
#   PROGRAM        tumblet.exe
#   WINDOW_STYLES  the Windows program that lists the prefix's windows and closes them
wine_run=$1 dll_dirs=$2 exe=$3 styles_exe=$4
. "$(dirname "${BASH_SOURCE[0]}")/../support/require_tools.sh"
tools_from=windows
require_tools wine wineserver Xvfb xdotool import convert python3
. "$(dirname "${BASH_SOURCE[0]}")/../support/xserver.sh"

# shellcheck source=../../devtools/wine_settings.sh
. "$(dirname "${BASH_SOURCE[0]}")/../../devtools/wine_settings.sh"
WINEPREFIX=$PWD/wine-prefix
export WINEPREFIX
rm -rf "$WINEPREFIX"
trap 'wineserver --kill 2>/dev/null || true; cleanup' EXIT

# The prefix, with Wine drawing its own windows and Qt's messages on the standard error
# (devtools/wine_settings.sh says why). $1: a virtual desktop's size, for a desktop of Wine's own
# that draws Windows' frames.
make_prefix() {
    "$wine_run" "$dll_dirs" "$styles_exe" >/dev/null || fail "Wine did not make its prefix"
    wine_settings "$work/settings.reg" unmanaged qt_stderr ${1:+"desktop=$1"} ||
        fail "Wine did not take the prefix's settings"
}

# Plays steps of tests/support/player.py on the program's windows (see there): the watch on the
# field and the reader of the boxes' text go to it where the test has set field_watch and
# tree_exe.
play() { # steps...
    python3 "$(dirname "${BASH_SOURCE[0]}")/../support/player.py" wine "$styles_exe" \
        ${field_watch:+--field-watch "$field_watch"} ${tree_exe:+--reader "$tree_exe"} "$@" ||
        fail "the player's steps $*"
}

game_under_wine() { "$wine_run" "$dll_dirs" "$exe"; }
# shellcheck disable=SC2034 # start_program (xserver.sh) runs it
program=game_under_wine

# The session's visible windows, one line each (see devtools/window_styles.cpp).
windows_list() { wine "$styles_exe" | tr -d '\r'; }

# The line of the visible window with exactly this title, if one shows.
window_line() { windows_list | awk -F'|' -v title="$1" '$1 == title { print; found = 1; exit }
                                                     END { exit !found }'; }
wait_for_line() { wait_until 20 window_line "$1"; }
no_window() { ! window_line "$1" >/dev/null; }
wait_no_window() { wait_until 20 no_window "$1"; }

field_of() { # line, field name
    printf '%s\n' "$1" | tr '|' '\n' | sed -n "s/^$2=//p"
}

# Sets X and Y to the client area's place on the screen from a window's line.
client_origin() {
    local at
    at=$(field_of "$1" client | cut -d@ -f2)
    X=${at%,*} Y=${at#*,}
}

expect_client() { # line, WxH
    [ "$(field_of "$1" client | cut -d@ -f1)" = "$2" ] ||
        fail "the client area of \"${1%%|*}\" is $(field_of "$1" client), not $2"
}

# Asks a window to close, as its close box does.
close_by_title() { wine "$styles_exe" close "$1" || fail "no window \"$1\" to close"; }

# Whether a visible window with no title shows: Windows shows none of the game's own.
untitled_window() { windows_list | grep '^|' | grep -v 'client=0x0\|client=1x1'; }

# What the program printed, but for what Qt says of what Wine lacks and Windows has: Wine 8
# the per-monitor DPI settings that Qt 6.4 asks for, Wine 10 the monitor's device that Qt 6.8
# opens to read the monitor's name.
wine_gaps='SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2) failed'
wine_gaps+='\|EnableNonClientDpiScaling() failed'
wine_gaps+='\|Unable to open monitor interface to'
printed() { grep -v "$wine_gaps" "$work/$1.log" || true; }
expect_nothing_printed() { # log name
    [ -z "$(printed "$1")" ] || fail "$1: the program printed: $(printed "$1")"
}
