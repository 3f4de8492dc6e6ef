# shellcheck shell=bash
# SPDX-License-Identifier: GPL-3.0-or-later
# How each test of a download starts: the download that download_reproducible built (skipped
# where there is none), a folder of the test's own made anew and entered, and the Wine session
# of the game's tests (../wine_session.sh) in it.
# usage: . download_session.sh DOWNLOAD FOLDER WINE_RUN WINDOW_STYLES
if [ ! -f "$1" ]; then
    echo "skipped: no $(basename "$1") was built (see download_reproducible)"
    exit 77
fi
rm -rf "$2"
mkdir -p "$2"
cd "$2" || exit 1
set -- "$3" "" "" "$4"
# shellcheck source=../wine_session.sh
. "$(dirname "${BASH_SOURCE[0]}")/../wine_session.sh"
