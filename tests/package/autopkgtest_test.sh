#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# One of the packaging's autopkgtests (packaging/debian/tests/NAME) on the package that
# build_test.sh made, unpacked with dpkg -x into a folder of the test's own in WORK_DIR rather
# than installed into the system.
# usage: autopkgtest_test.sh SOURCE_DIR WORK_DIR NAME   (WORK_DIR: build_test.sh's)
set -euo pipefail
source_dir=$(cd "$1" && pwd)
work=$2 name=$3
. "$(dirname "$0")/../support/require_tools.sh"
. "$(dirname "$0")/autopkgtests.sh"
tools=$(autopkgtest_tools "$name")
# shellcheck disable=SC2086 # one tool a word
require_tools dpkg-deb $tools
deb=$(ls "$work"/tumblet_*.deb 2>/dev/null) ||
    { echo "skipped: no package in $work, since the test that builds it skipped"; exit 77; }
work=$(cd "$work" && pwd)
root=$work/unpacked-$name
rm -rf "$root"
dpkg-deb -x "$deb" "$root"
(cd "$source_dir" && TUMBLET_ROOT=$root TMPDIR=$work "packaging/debian/tests/$name")
echo "passed"
