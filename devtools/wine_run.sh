#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a program of the Windows build under Wine: the build's icon drawing, and every test of
# that build (ctest's cross-compiling emulator).
#   wine_run.sh DLL_DIRS PROGRAM [ARGUMENT...]
# The program finds Qt's and MinGW's libraries in DLL_DIRS (folders of this machine, separated
# by ":"), which Windows searches as it searches PATH. Its Wine prefix is $WINEPREFIX where the
# caller sets one, else one beside the program; TUMBLET_FRESH_WINEPREFIX=1 makes it anew first.
# TUMBLET_WINE_DESKTOP=WxH runs the program in a Wine virtual desktop of that size on an X
# server of its own (Xvfb): Wine's windows are then Wine's own, not X windows, and need no
# window manager, without which Wine waits 2 s at every window it hides.
# Ends with the program's status, or 77 (skipped), saying why, where Wine (or, for a desktop,
# Xvfb) is not installed.
set -euo pipefail

if ! command -v wine >/dev/null; then
    echo "skipped: wine is not installed (scripts/setup windows installs it)"
    exit 77
fi
dll_dirs=$1
program=$2
shift 2

: "${WINEPREFIX:=$(dirname "$(realpath "$program")")/wine-prefix}"
export WINEPREFIX
. "$(dirname "$0")/wine_settings.sh"
if [ "${TUMBLET_FRESH_WINEPREFIX:-0}" = 1 ]; then
    rm -rf "$WINEPREFIX"
fi
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    wineboot --init >/dev/null 2>&1
    wineserver --wait
fi

xvfb_pid=
# shellcheck disable=SC2317 # run by the trap
stop_xvfb() {
    wineserver --kill 2>/dev/null || true
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
}
desktop=${TUMBLET_WINE_DESKTOP:-}
if [ -n "$desktop" ]; then
    if ! command -v Xvfb >/dev/null; then
        echo "skipped: Xvfb is not installed (scripts/setup windows installs it)"
        exit 77
    fi
    rm -f "$WINEPREFIX/display"
    . "$(dirname "$0")/../xclients/xvfb.sh"
    trap stop_xvfb EXIT
    start_xvfb "$WINEPREFIX" "$desktop" || { echo "the X server did not start" >&2; exit 1; }
    wine_settings "$WINEPREFIX/desktop.reg" "desktop=$desktop"
fi

# Wine takes the folders Windows adds to PATH from WINEPATH, as Windows paths: drive Z: is this
# machine's root.
# shellcheck disable=SC1003 # the backslash alone
WINEPATH=$(printf '%s' "Z:${dll_dirs//:/;Z:}" | tr / '\\')
export WINEPATH
if [ -z "$xvfb_pid" ]; then
    exec wine "$program" "$@"
fi
status=0
wine "$program" "$@" || status=$?
exit "$status"
