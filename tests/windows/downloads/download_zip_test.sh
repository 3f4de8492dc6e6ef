#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The portable zip that the reproducibility test built: one folder holding exactly the game,
# the Qt libraries and plugins it loads, MinGW's runtime, the licence and the read-me, in this
# order; unpacked into a folder anywhere, its tumblet.exe shows the start window under Wine in
# a fresh prefix and ends with status 0 when the player quits.
# usage: download_zip_test.sh PACKAGE_DIR VERSION WORK_DIR
set -euo pipefail
package_dir=$(realpath -m "$1") version=$2 work=$(realpath -m "$3")
here=$(dirname "$0")
. "$here/../../support/require_tools.sh"
require_tools unzip wine wineserver winepath Xvfb xdotool
zip=$package_dir/tumblet-$version-win64.zip
if [ ! -f "$zip" ]; then
    echo "skipped: no zip was built (see download_reproducible)"
    exit 77
fi
rm -rf "$work"
mkdir -p "$work"
. "$here/download_session.sh"

top=tumblet-$version-win64
expected=$(sed "s|^|$top/|" <<'END'
LICENSE.txt
Qt6Core.dll
Qt6Gui.dll
Qt6Widgets.dll
README.txt
libgcc_s_seh-1.dll
libstdc++-6.dll
libwinpthread-1.dll
platforms/qwindows.dll
styles/qwindowsvistastyle.dll
tumblet.exe
END
)
listed=$(unzip -Z1 "$zip")
[ "$listed" = "$expected" ] ||
    fail "the zip holds, in this order:"$'\n'"$listed"$'\n'"not:"$'\n'"$expected"

# Anywhere: a folder the build never knew, with a space in its name.
unpacked="$work/any folder"
mkdir -p "$unpacked"
unzip -q "$zip" -d "$unpacked"
start_session
fresh_wine_prefix "$work/prefix"
(cd "$unpacked/$top" && exec wine ./tumblet.exe) >"$work/tumblet.log" 2>&1 &
game=$!
window=$(wait_for_start_window) || fail "no start window from the unpacked tumblet.exe"
quit_from_start_window "$window" || fail "Alt+Q did not reach the start window"
expect_exit_status "$game" 0 "Alt+Q in the start window"
echo "passed: $(stat -c %s "$zip") bytes, $(wc -l <<<"$listed") files, the start window shown"
