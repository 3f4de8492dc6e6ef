#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The packaging's autopkgtest (debian/tests/start-window) on the package the distribution-style
# build made, unpacked with dpkg -x into WORK_DIR rather than installed into the system.
# usage: autopkgtest_test.sh WORK_DIR   (distribution_build.sh's)
set -euo pipefail
work=$1
. "$(dirname "$0")/../support/require_tools.sh"
require_tools dpkg-deb Xvfb xwininfo xprop
deb=$(ls "$work"/tumblet_*.deb 2>/dev/null) ||
    { echo "skipped: no package in $work, since the test that builds it skipped"; exit 77; }
work=$(cd "$work" && pwd)
root=$work/unpacked
rm -rf "$root"
dpkg-deb -x "$deb" "$root"
tests=$(ls -d "$work"/tumblet-*/debian/tests)
(cd "$tests/../.." && TUMBLET_ROOT=$root TMPDIR=$work "$tests/start-window")
echo "passed"
