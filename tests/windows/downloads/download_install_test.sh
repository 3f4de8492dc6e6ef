#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# `cmake --install` of the build that download_reproducible made the downloads from, into a
# folder that already holds a program and a library of its own: it adds exactly the zip's
# files, byte for byte, stripped as they are, and leaves what the folder held as it was.
# usage: download_install_test.sh BUILD_DIR VERSION FOLDER
set -euo pipefail
build=$(realpath -m "$1") version=$2 folder=$(realpath -m "$3")
. "$(dirname "$0")/../../support/require_tools.sh"
tools_from=windows
require_tools unzip
fail() { echo "FAILED: $*" >&2; exit 1; }
zip=$build/tumblet-$version-win64.zip
if [ ! -f "$zip" ]; then
    echo "skipped: no $(basename "$zip") was built (see download_reproducible)"
    exit 77
fi
rm -rf "$folder"
mkdir -p "$folder/unpacked" "$folder/prefix/platforms"
unzip -q "$zip" -d "$folder/unpacked"
unpacked=$folder/unpacked/tumblet-$version-win64

# Not binaries at all: strip would fail on them, and any change to them shows.
theirs=(other.exe platforms/other.dll)
for file in "${theirs[@]}"; do echo "not the game's: $file" >"$folder/prefix/$file"; done
cmake --install "$build" --prefix "$folder/prefix" >"$folder/install.log" 2>&1 ||
    fail "the install failed: $(cat "$folder/install.log")"

for file in "${theirs[@]}"; do
    [ "$(cat "$folder/prefix/$file")" = "not the game's: $file" ] ||
        fail "the install changed $file, which it did not install"
    rm "$folder/prefix/$file"
done
files() { (cd "$1" && find . -type f | sed 's|^\./||' | LC_ALL=C sort); }
installed=$(files "$folder/prefix") zipped=$(files "$unpacked")
[ "$installed" = "$zipped" ] ||
    fail "the install gave:"$'\n'"$installed"$'\n'"the zip holds:"$'\n'"$zipped"
differ=$(diff -rq "$folder/prefix" "$unpacked" || true)
[ -z "$differ" ] || fail "the install's files differ from the zip's: $differ"
echo "passed: the install gave the zip's $(wc -l <<<"$zipped") files, the same bytes," \
    "and left the folder's own ${#theirs[@]} files as they were"
