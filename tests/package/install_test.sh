#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the built Debian package into this system, starts the installed game on its own X
# server until its start window shows, and removes the package again.
#
# It changes the system, so it runs only when asked: in CI (CI=true) or with
# TUMBLET_INSTALL_PACKAGE=1, and as root. Otherwise it exits 77, skipped.
#
# usage: install_test.sh SOURCE_DIR PACKAGE_BUILD_DIR
set -euo pipefail
source_dir=$1
if [ "${CI:-}" != true ] && [ "${TUMBLET_INSTALL_PACKAGE:-}" != 1 ]; then
    echo "skipped: this test installs the package into the system; it runs in CI (CI=true)" \
        "or with TUMBLET_INSTALL_PACKAGE=1"
    exit 77
fi
if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: installing the package needs root"
    exit 77
fi
if dpkg-query -W -f='${db:Status-Status}' tumblet 2>/dev/null | grep -qx installed; then
    echo "skipped: a tumblet package is installed already; this test would remove it"
    exit 77
fi
deb=$(ls "$2"/tumblet_*.deb)

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

remove_package() {
    DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq tumblet >/dev/null 2>&1 || true
}
trap remove_package EXIT

DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb" >/dev/null
[ -x /usr/games/tumblet ] || fail "/usr/games/tumblet is not installed"

# The installed game on an X server of its own.
program=/usr/games/tumblet
# shellcheck source=../support/xsession.sh
. "$source_dir/tests/support/xsession.sh"
trap 'cleanup; remove_package' EXIT
start_program installed
window=$(wait_for_window "$start_title") || fail "the installed game showed no start window"
echo "the installed game shows its start window ($window); removing the package"
