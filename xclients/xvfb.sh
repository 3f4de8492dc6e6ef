# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# An X server of a test's own, and the wait that every test of the real program needs. Sourced
# by xserver.sh, the fresh-machine test and the Wayland test, and for its X server by the
# benchmarks' scripts and devtools/wine_run.sh.

# One fact of the real program or of the tests' X server from window_facts.txt beside this file:
# window_fact start_title prints the start window's title.
window_fact() { # name
    sed -n "s/^$1=//p" "$(dirname "${BASH_SOURCE[0]}")/window_facts.txt"
}

# Runs a command every 0.1 s until it succeeds, for up to the seconds given (tenths too: 0.3).
# The command runs in this shell, so what it sets stays set. Seconds that give no try at all
# (under 0.05) are a fault of the caller, whose check would then never look: the wait refuses
# them, saying so, with status 2.
wait_until() { # seconds, command...
    local tries
    tries=$(awk -v seconds="$1" 'BEGIN { print int(seconds * 10 + 0.5) }')
    if [ "$tries" -lt 1 ]; then
        echo "wait_until: $1 s give no try of: ${*:2}" >&2
        return 2
    fi
    shift
    for _ in $(seq "$tries"); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# Starts an X server of ours (xvfb_server.sh) as xvfb_pid, its log in the folder given, and
# exports DISPLAY; the screen is the tests' (window_facts.txt's) unless a size is given: the
# tests', the benchmarks' and that of devtools/wine_run.sh.
start_xvfb() { # folder, [screen WxH]
    "$(dirname "${BASH_SOURCE[0]}")/xvfb_server.sh" 3 "${2:-$(window_fact screen)}" \
        3>"$1/display" 2>"$1/xvfb.log" &
    # shellcheck disable=SC2034 # the scripts that source this file stop the server by it
    xvfb_pid=$!
    wait_until 10 test -s "$1/display" || return 1
    DISPLAY=":$(cat "$1/display")"
    export DISPLAY
}
