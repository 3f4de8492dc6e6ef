#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# The portable zip that the reproducibility test built: one folder holding exactly the game,
# the Qt libraries and plugins it loads, MinGW's runtime, the licences, the notices and the
# read-me, sorted by name, each file covered by a notice. Unpacked into a folder anywhere, its tumblet.exe shows the start window at its size
# under Wine in a fresh prefix, with nothing of the build on Wine's path, and ends with status
# 0 and nothing printed when the player quits.
# usage: download_zip_test.sh PACKAGE_DIR VERSION FOLDER WINE_RUN WINDOW_STYLES RUNTIME_NAMES
#   RUNTIME_NAMES  the run time's files beside the game, a line each (cmake/WindowsRuntime.cmake)
set -euo pipefail
package_dir=$(realpath -m "$1") version=$2 folder=$(realpath -m "$3") runtime_names=$6
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../support/require_tools.sh
. "$here/../../support/require_tools.sh"
tools_from=windows
require_tools unzip python3
zip=$package_dir/tumblet-$version-win64.zip
# shellcheck source=download_start.sh
. "$here/download_start.sh" "$zip" "$folder" "$4" "$5"

top=tumblet-$version-win64
expected=$({ printf '%s\n' LICENSE.txt LICENSE.LGPL.txt NOTICES.txt README.txt tumblet.exe
    cat "$runtime_names"; } |
    LC_ALL=C sort | sed "s|^|$top/|")
listed=$(unzip -Z1 "$zip")
[ "$listed" = "$expected" ] ||
    fail "the zip holds, in this order:"$'\n'"$listed"$'\n'"not:"$'\n'"$expected"

# Anywhere: a folder the build never knew, with a space in its name.
unpacked="$folder/any folder"
mkdir -p "$unpacked"
unzip -q "$zip" -d "$unpacked"
"$here/notices_check.py" cover "$unpacked/$top" >"$folder/notices.log" ||
    fail "a file of the zip is covered by no notice (above)"
make_prefix ""
unset WINEPATH
unpacked_game() { cd "$unpacked/$top" && wine ./tumblet.exe; }
# shellcheck disable=SC2034 # start_program (xserver.sh) runs it
program=unpacked_game
expect_start_window_and_quit unpacked "the unpacked tumblet.exe"
expect_nothing_printed unpacked
echo "passed: $(stat -c %s "$zip") bytes, $(wc -l <<<"$listed") files, the start window shown"
