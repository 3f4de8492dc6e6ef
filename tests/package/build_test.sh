#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the game's Debian package as a distribution's build daemon does, by scripts/package
# --as-buildd: with packaging/debian/, in an empty environment, without the network and, as
# root, as nobody. The package lands in WORK_DIR for the package tests that follow. Its build
# leaves out dh_auto_test: that runs this suite's tests once more on the same sources, which
# the suite around this test runs already (the fresh-machine tests and a release build the
# package with them). Inside a Debian package build it skips: building the package once more
# there would build it within its own tests.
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
output=$(umask 022 && export TZ=UTC0 \
    DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:+$DEB_BUILD_OPTIONS }nocheck" \
    DEB_BUILD_PROFILES="${DEB_BUILD_PROFILES:+$DEB_BUILD_PROFILES }nocheck" &&
    "$source_dir/scripts/package" --as-buildd "$work") || status=$?
if [ "$status" -eq 77 ]; then
    echo "skipped: $output"
    exit 77
fi
echo "$output"
exit "$status"
