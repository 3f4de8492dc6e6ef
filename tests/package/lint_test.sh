#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks a built Debian package of the game without installing it: what it holds, and what
# lintian says of it. An error or a warning fails it. data/'s tests validate the desktop entry
# and the metadata themselves.
#
# usage: lint_test.sh PACKAGE_DIR APP_ID WORK_DIR   (the package: PACKAGE_DIR/tumblet_*.deb)
set -euo pipefail
here=$(dirname "$0")
. "$here/../support/require_tools.sh"
require_tools dpkg-deb lintian appstreamcli
deb=$(ls "$1"/tumblet_*.deb 2>/dev/null) ||
    { echo "skipped: no package in $1, since the test that builds it skipped"; exit 77; }
id=$2
mkdir -p "$3"
root=$3/lint-root
rm -rf "$root"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

check_contents() {
    local contents file
    contents=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
    for file in ./usr/games/tumblet \
        "./usr/share/applications/$id.desktop" \
        "./usr/share/icons/hicolor/16x16/apps/$id.png" \
        "./usr/share/icons/hicolor/32x32/apps/$id.png" \
        "./usr/share/icons/hicolor/scalable/apps/$id.svg" \
        "./usr/share/metainfo/$id.metainfo.xml" \
        ./usr/share/man/man6/tumblet.6.gz \
        ./usr/share/doc/tumblet/copyright \
        ./usr/share/doc/tumblet/changelog.Debian.gz \
        ./usr/share/doc/tumblet/changelog.gz; do
        grep -qx -- "$file" <<<"$contents" || fail "the package lacks $file"
    done
    [ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in section games"
    dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' ||
        fail "the dependencies were not derived from the binary: $(dpkg-deb -f "$deb" Depends)"
    dpkg-deb -f "$deb" Recommends | grep -qw 'qt6-wayland' ||
        fail "the package does not recommend qt6-wayland"
}

# The Debian changelog's latest entry names the package's version, and the game's own
# changelog (NEWS.md) and the AppStream metadata's latest release the game's, the package's
# without its Debian revision: a new version comes with its notes.
check_versions() {
    local version upstream changelog news release
    version=$(dpkg-deb -f "$deb" Version)
    upstream=${version%-*}
    changelog=$(zcat "$root/usr/share/doc/tumblet/changelog.Debian.gz" |
        sed -n '1s/^tumblet (\([^)]*\)).*/\1/p')
    [ "$changelog" = "$version" ] ||
        fail "the Debian changelog's latest entry is $changelog, not $version"
    news=$(zcat "$root/usr/share/doc/tumblet/changelog.gz" | sed -n 's/^## \([^ ]*\) .*/\1/p' |
        head -n 1)
    [ "$news" = "$upstream" ] || fail "the game's changelog's latest section is $news, not $upstream"
    release=$(grep -o '<release version="[^"]*"' "$root"/usr/share/metainfo/*.metainfo.xml |
        head -n 1 | cut -d '"' -f 2)
    [ "$release" = "$upstream" ] || fail "the metadata's latest release is $release, not $upstream"
}

check_appstream() {
    local output
    output=$("$here/../install/validate_metainfo.sh" "$root/usr/share/metainfo/$id.metainfo.xml") ||
        fail "the package's AppStream metadata: $output"
}

check_lintian() {
    local output problems
    output=$(lintian --fail-on none "$deb" 2>&1) || fail "lintian failed: $output"
    problems=$(grep -E '^[EW]: ' <<<"$output" || true)
    [ -z "$problems" ] || fail "lintian:"$'\n'"$output"
}

check_contents
dpkg-deb -x "$deb" "$root"
check_versions
check_appstream
check_lintian
echo "passed"
