#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the game's Debian package as a distribution's build daemon does, by scripts/package
# --as-buildd: with packaging/debian/, its tests run by dh_auto_test, in an empty environment,
# without the network and, as root, as nobody. The package lands in WORK_DIR for the package
# tests that follow. Inside a Debian package build it skips: building the package once more
# there would run the same tests again, and this test again within them.
#
# usage: build_test.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source_dir=$1 work=$2
# No package of an earlier run is left for the tests that follow, should this one skip.
rm -rf "$work"
mkdir -p "$work"
if [ -n "${DEB_RULES_REQUIRES_ROOT:-}" ]; then
    echo "skipped: this runs inside a Debian package build already"
    exit 77
fi
status=0
# In UTC and under the umask 022: reproducible_test.sh builds under others.
output=$(umask 022 && TZ=UTC0 "$source_dir/scripts/package" --as-buildd "$work") || status=$?
if [ "$status" -eq 77 ]; then
    echo "skipped: $output"
    exit 77
fi
echo "$output"
exit "$status"
