# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# How each test of a download starts: the download that download_reproducible built (skipped
# where there is none), a folder of the test's own made anew and entered, and the Wine prefix
# and X server of the game's tests (../wine_program.sh) in it.
# usage: . download_start.sh DOWNLOAD FOLDER WINE_RUN WINDOW_STYLES
if [ ! -f "$1" ]; then
    echo "skipped: no $(basename "$1") was built (see download_reproducible)"
    exit 77
fi
rm -rf "$2"
mkdir -p "$2"
cd "$2" || exit 1
set -- "$3" "" "" "$4"
# shellcheck source=../wine_program.sh
. "$(dirname "${BASH_SOURCE[0]}")/../wine_program.sh"

# The game, started by $program, shows its start window at its size and quits on Alt+Q with
# status 0; $program runs as long as the game does, so that the status is the game's.
# $1: a name for its files; $2: what started it, for the messages.
expect_start_window_and_quit() { # name what
    local line
    start_program "$1"
    # shellcheck disable=SC2154 # xserver.sh names the start window and its size
    line=$(wait_for_line "$start_title") || fail "$2 showed no start window"
    # shellcheck disable=SC2154
    expect_client "$line" "$start_size"
    # shellcheck disable=SC2154 # xserver.sh keeps the process that start_program started
    ! has_ended "$program_pid" || fail "$2 ended with the game's start window still open"
    xdotool key alt+q
    expect_exit_status 0 "$2, quit with Alt+Q"
}
