#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# The notices of the zip that download_reproducible built: each of its files is covered by a
# notice, and the third-party code NOTICES.txt names in the Qt libraries it carries, each
# component with the files it is built into and its licence, is what qt-VERSION-notices.txt
# expects of that Qt version, and what the attributions and the build's reads that
# scripts/windows-libs kept beside that Qt give, each entry with its copyright and licence;
# every third-party or generated file those libraries were built from is accounted for. Fails,
# saying so, where they were not kept.
# usage: download_notices_test.sh PACKAGE_DIR VERSION FOLDER QT_NOTICES
set -euo pipefail
package_dir=$(realpath -m "$1") version=$2 folder=$(realpath -m "$3") qt_notices=$4
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../support/require_tools.sh
. "$here/../../support/require_tools.sh"
tools_from=windows
require_tools unzip python3
fail() { echo "FAILED: $*" >&2; exit 1; }
zip=$package_dir/tumblet-$version-win64.zip
if [ ! -f "$zip" ]; then
    echo "skipped: no $(basename "$zip") was built (see download_reproducible)"
    exit 77
fi
[ -n "$qt_notices" ] || fail "the build knows no folder of Qt's kept notices"
rm -rf "$folder"
mkdir -p "$folder"
unzip -q "$zip" -d "$folder"
unpacked=$folder/tumblet-$version-win64
"$here/notices_check.py" cover "$unpacked"
"$here/notices_check.py" qt "$unpacked" "$qt_notices"
tr -d '\r' <"$unpacked/NOTICES.txt" | sed -n '/^Contents$/,/^$/p'
