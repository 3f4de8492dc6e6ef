#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the built Debian package without installing it: what it holds, and what Debian's own
# checkers say of it (lintian on the package, desktop-file-validate on its desktop entry,
# appstreamcli on its AppStream metadata). An error or a warning of any of them fails it, with
# one exception: the game has no homepage yet, which Debian 13's appstreamcli warns of
# (url-homepage-missing) and its lintian reports as appstream-metadata-validation-failed.
#
# usage: lint_test.sh PACKAGE_BUILD_DIR
set -euo pipefail
deb=$(ls "$1"/tumblet_*.deb)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

check_contents() {
    local contents file
    contents=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
    for file in ./usr/games/tumblet \
        ./usr/share/applications/tumblet.desktop \
        ./usr/share/icons/hicolor/16x16/apps/tumblet.png \
        ./usr/share/icons/hicolor/32x32/apps/tumblet.png \
        ./usr/share/icons/hicolor/scalable/apps/tumblet.svg \
        ./usr/share/metainfo/org.mireknights.Tumblet.metainfo.xml \
        ./usr/share/man/man6/tumblet.6.gz \
        ./usr/share/doc/tumblet/copyright \
        ./usr/share/doc/tumblet/changelog.gz; do
        grep -qx -- "$file" <<<"$contents" || fail "the package lacks $file"
    done
    [ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in section games"
    dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' ||
        fail "the dependencies were not derived from the binary: $(dpkg-deb -f "$deb" Depends)"
    dpkg-deb -f "$deb" Recommends | grep -qw 'qt6-wayland' ||
        fail "the package does not recommend qt6-wayland"
}

# The changelog's latest entry and the AppStream metadata's latest release name the package's
# version: a new version comes with its notes.
check_versions() {
    local version changelog release
    version=$(dpkg-deb -f "$deb" Version)
    changelog=$(zcat "$root/usr/share/doc/tumblet/changelog.gz" |
        sed -n '1s/^tumblet (\([^)]*\)).*/\1/p')
    [ "$changelog" = "$version" ] || fail "the changelog's latest entry is $changelog, not $version"
    release=$(grep -o '<release version="[^"]*"' "$root"/usr/share/metainfo/*.metainfo.xml |
        head -n 1 | cut -d '"' -f 2)
    [ "$release" = "$version" ] || fail "the metadata's latest release is $release, not $version"
}

# Sets homepage_missing when the only complaint is the missing homepage.
homepage_missing=
check_appstream() {
    local output status=0 problems
    output=$(appstreamcli validate-tree --no-net "$root" 2>&1) || status=$?
    [ "$status" -eq 0 ] || [ "$status" -eq 3 ] || fail "appstreamcli failed ($status): $output"
    problems=$(grep -E '^ *[EW]: ' <<<"$output" || true)
    if grep -qE '^ *W: [^ ]+: url-homepage-missing$' <<<"$problems"; then
        homepage_missing=yes
        problems=$(grep -vE '^ *W: [^ ]+: url-homepage-missing$' <<<"$problems" || true)
    fi
    [ -z "$problems" ] || fail "the AppStream metadata does not validate:"$'\n'"$output"
}

check_desktop_entry() {
    local output
    output=$(desktop-file-validate "$root/usr/share/applications/tumblet.desktop" 2>&1) ||
        fail "the desktop entry does not validate: $output"
    [ -z "$output" ] || fail "desktop-file-validate warns: $output"
}

check_lintian() {
    local output problems
    output=$(lintian --fail-on none "$deb" 2>&1) || fail "lintian failed: $output"
    problems=$(grep -E '^[EW]: ' <<<"$output" || true)
    if [ -n "$homepage_missing" ]; then
        problems=$(grep -vx 'W: tumblet: appstream-metadata-validation-failed.*' <<<"$problems" ||
            true)
    fi
    [ -z "$problems" ] || fail "lintian:"$'\n'"$output"
}

check_contents
dpkg-deb -x "$deb" "$root"
check_versions
check_appstream
check_desktop_entry
check_lintian
man -l "$root/usr/share/man/man6/tumblet.6.gz" >/dev/null 2>&1 ||
    fail "the man page does not format"
echo "passed"
