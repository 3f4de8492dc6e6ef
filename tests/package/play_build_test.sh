#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# The packaging's play-game autopkgtest on this build's program rather than a package's: a whole
# game played to its end with real keys. The test's root in WORK_DIR holds usr/games/tumblet as
# a link to PROGRAM, where the autopkgtest looks for the game.
# usage: play_build_test.sh SOURCE_DIR PROGRAM WORK_DIR
set -euo pipefail
source_dir=$(cd "$1" && pwd)
program=$(realpath "$2")
work=$3
. "$(dirname "$0")/../support/require_tools.sh"
. "$(dirname "$0")/autopkgtests.sh"
tools=$(autopkgtest_tools play-game)
# shellcheck disable=SC2086 # one tool a word
require_tools $tools
rm -rf "$work"
mkdir -p "$work/root/usr/games"
work=$(cd "$work" && pwd)
ln -s "$program" "$work/root/usr/games/tumblet"
(cd "$source_dir" && TUMBLET_ROOT=$work/root TMPDIR=$work packaging/debian/tests/play-game)
echo "passed"
