# shellcheck shell=bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the tests of the Windows downloads, which set $work, their folder, first: a Wine
# prefix made afresh in it, an X server of the test's own, and the game's start window under
# Wine. Nothing of the build tree is on Wine's path: a program finds only what lies beside it.
. "$(dirname "${BASH_SOURCE[0]}")/../../support/xvfb.sh"

xvfb_pid=
stop_session() {
    [ -z "${WINEPREFIX:-}" ] || wineserver --kill 2>/dev/null || true
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
}
trap stop_session EXIT

fail() {
    echo "FAILED: $*" >&2
    local log
    # shellcheck disable=SC2154 # the test that sources this file names its folder
    for log in "$work"/*.log; do
        [ -s "$log" ] && { echo "--- $log" >&2; tail -n 40 "$log" >&2; }
    done
    exit 1
}

# No Mono or Gecko installer, no debugging output, no menu entries on this machine.
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=" WINEDEBUG=-all
unset WINEPATH

# A Wine prefix that no program has run in yet, in the folder given.
fresh_wine_prefix() { # folder
    rm -rf "$1"
    mkdir -p "$1"
    export WINEPREFIX=$1
    wineboot --init >"$work/wineboot.log" 2>&1 || fail "wineboot could not make the prefix"
    wineserver --wait
}

# The Unix path of a Windows folder the shell names, as %LOCALAPPDATA%.
windows_folder() { # %NAME%
    local folder
    folder=$(wine cmd /c echo "$1" | tr -d '\r')
    winepath -u "$folder"
}

start_session() {
    mkdir -p "$work"
    start_xvfb "$work" || fail "the X server did not start"
}

start_title="Mire-Knights - Tumblet"

visible_window() {
    local id
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] && echo "$id"
}

# The start window's id, once it shows; a program's first start in a fresh prefix is slow.
wait_for_start_window() { wait_until 60 visible_window "$start_title"; }

# Quits the game from its start window as a player does, with Alt+Q.
quit_from_start_window() { # window id
    xdotool windowfocus --sync "$1" && xdotool key --clearmodifiers alt+q
}

has_ended() { ! kill -0 "$1" 2>/dev/null; }

# Waits for the process given to end, and checks its exit status.
expect_exit_status() { # pid, status, what
    wait_until 30 has_ended "$1" || fail "$3: the program is still running"
    local status=0
    wait "$1" || status=$?
    [ "$status" -eq "$2" ] || fail "$3: exit status $status, not $2"
}
