#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the built Debian package into this system, runs each of the packaging's autopkgtests
# on the installed game (its start window on an X server of its own and SIGTERM; a whole game
# played), and removes the package again.
#
# It changes the system, so it runs only when the system tests are asked for
# (TUMBLET_SYSTEM_TESTS=1, which scripts/test sets), and as root. Otherwise it exits 77, skipped.
#
# usage: install_test.sh SOURCE_DIR PACKAGE_DIR
set -euo pipefail
source_dir=$1
if [ "${TUMBLET_SYSTEM_TESTS:-}" != 1 ]; then
    echo "skipped: this test installs the package into the system; it runs with" \
        "TUMBLET_SYSTEM_TESTS=1 (scripts/test sets it)"
    exit 77
fi
if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: installing the package needs root"
    exit 77
fi
. "$source_dir/tests/support/require_tools.sh"
. "$(dirname "$0")/autopkgtests.sh"
mapfile -t names < <(autopkgtest_names "$source_dir")
[ ${#names[@]} -gt 0 ] || { echo "FAIL: packaging/debian/tests/control names no test" >&2; exit 1; }
tools=()
for name in "${names[@]}"; do
    needed=$(autopkgtest_tools "$name")
    # shellcheck disable=SC2206 # one tool a word
    tools+=($needed)
done
require_tools apt-get "${tools[@]}"
if dpkg-query -W -f='${db:Status-Status}' tumblet 2>/dev/null | grep -qx installed; then
    echo "skipped: a tumblet package is installed already; this test would remove it"
    exit 77
fi
deb=$(ls "$2"/tumblet_*.deb 2>/dev/null) ||
    { echo "skipped: no package in $2, since the test that builds it skipped"; exit 77; }

remove_package() {
    DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq -o DPkg::Lock::Timeout=600 tumblet >/dev/null 2>&1 || true
}
trap remove_package EXIT

DEBIAN_FRONTEND=noninteractive apt-get install -y -qq -o DPkg::Lock::Timeout=600 --no-install-recommends "$deb" >/dev/null
[ -x /usr/games/tumblet ] || { echo "FAIL: /usr/games/tumblet is not installed" >&2; exit 1; }
for name in "${names[@]}"; do
    echo "autopkgtest $name:"
    (cd "$source_dir" && "packaging/debian/tests/$name")
done
echo "passed; removing the package"
