#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package, checks what it holds, installs it, starts the installed game on its
# own X server until its start window shows, and removes the package again.
#
# usage: package_test.sh SOURCE_DIR   (needs root to install; exits 77, skipped, without it)
set -euo pipefail
source_dir=$1
if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: installing the package needs root"
    exit 77
fi
if dpkg-query -W -f='${db:Status-Status}' tumblet 2>/dev/null | grep -qx installed; then
    echo "skipped: a tumblet package is installed already; this test would remove it"
    exit 77
fi

cd "$source_dir"
cmake --preset package >/dev/null
cmake --build --preset package >/dev/null
rm -f build/package/tumblet_*.deb
cpack --preset package >/dev/null
deb=$(ls "$PWD"/build/package/tumblet_*.deb)

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# What the package holds.
contents=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
for file in ./usr/games/tumblet \
    ./usr/share/applications/tumblet.desktop \
    ./usr/share/icons/hicolor/16x16/apps/tumblet.png \
    ./usr/share/icons/hicolor/32x32/apps/tumblet.png \
    ./usr/share/icons/hicolor/scalable/apps/tumblet.svg \
    ./usr/share/metainfo/org.mireknights.Tumblet.metainfo.xml \
    ./usr/share/man/man6/tumblet.6.gz; do
    grep -qx -- "$file" <<<"$contents" || fail "the package lacks $file"
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in section games"
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' ||
    fail "the dependencies were not derived from the binary: $(dpkg-deb -f "$deb" Depends)"

remove_package() {
    DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq tumblet >/dev/null 2>&1 || true
}
trap remove_package EXIT

DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb" >/dev/null
[ -x /usr/games/tumblet ] || fail "/usr/games/tumblet is not installed"
appstreamcli validate --no-net /usr/share/metainfo/org.mireknights.Tumblet.metainfo.xml >/dev/null ||
    fail "the installed AppStream metadata does not validate"
man -l /usr/share/man/man6/tumblet.6.gz >/dev/null 2>&1 || fail "the man page does not format"

# The installed game on an X server of its own.
program=/usr/games/tumblet
. "$source_dir/tests/support/xsession.sh"
trap 'cleanup; remove_package' EXIT
start_program installed
window=$(wait_for_window "$start_title") || fail "the installed game showed no start window"
echo "the installed game shows its start window ($window); removing the package"
