#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# The versions scripts/release gives its Debian packages sort as apt sorts them: below each
# version Debian itself may give a package of the same release of the game (its own packaging,
# a backport, a stable update of a native package), so that Debian's replaces ours; and Debian
# 12's below Debian 13's, so that upgrading the system upgrades the game. Each is the source
# package's version, VERSION-0 in packaging/debian/changelog, with ~debNUMBERu1 appended.
#
# usage: debian_version_test.sh SOURCE_DIR VERSION
set -euo pipefail
source_dir=$1 version=$2
. "$(dirname "$0")/../support/require_tools.sh"
require_tools dpkg

failed=0
ours() { "$source_dir/scripts/release" --debian-version "$1"; }
below() { # lower, higher
    if dpkg --compare-versions "$1" lt "$2"; then
        echo "ok: $1 < $2"
    else
        echo "FAILED: $1 does not sort below $2" >&2
        failed=1
    fi
}

for number in 12 13; do
    package=$(ours "$number")
    [ "$package" = "$version-0~deb${number}u1" ] ||
        { echo "FAILED: $package is not $version-0~deb${number}u1" >&2; failed=1; }
    for debian in "$version-1" "$version-1~bpo12+1" "$version-1~bpo13+1" \
        "$version+deb${number}u1" "$version"; do
        below "$package" "$debian"
    done
done
below "$(ours 12)" "$(ours 13)"
# An earlier release of the game for Debian 13 still gives way to the next for Debian 12.
below "$(ours 13)" "$version.1-0~deb12u1"
exit "$failed"
