#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/rebuild-windows, as a rebuilder runs it on a published zip, here the zip that
# download_reproducible built: it rebuilds it in a folder of its own and says it is the same,
# with status 0; given the zip with one file changed, or with an entry of another date, it
# names the difference, with status 1. Given the zip that download_signed signed (SIGNED_ZIP,
# where that test made it), it finds it the same once the signature is attached to the program
# rebuilt.
# usage: download_rebuild_test.sh SOURCE_DIR PACKAGE_DIR VERSION FOLDER SIGNED_ZIP
set -euo pipefail
source_dir=$(realpath -m "$1") package_dir=$(realpath -m "$2") version=$3
folder=$(realpath -m "$4") signed=$(realpath -m "$5")
. "$(dirname "$0")/../../support/require_tools.sh"
tools_from=windows
require_tools zip unzip zipinfo ninja
fail() { echo "FAILED: $*" >&2; exit 1; }
name=tumblet-$version-win64
if [ ! -f "$package_dir/$name.zip" ]; then
    echo "skipped: no $name.zip was built (see download_reproducible)"
    exit 77
fi
rm -rf "$folder"
mkdir -p "$folder/changed" "$folder/redated"
unset SOURCE_DATE_EPOCH

rebuild() { # zip, the status expected, what its output must say
    local status=0
    "$source_dir/scripts/rebuild-windows" "$1" "$folder/build" >"$folder/out.log" 2>&1 ||
        status=$?
    [ "$status" -eq "$2" ] ||
        fail "rebuild-windows $(basename "$1") ended with $status, not $2: $(cat "$folder/out.log")"
    grep -q -- "$3" "$folder/out.log" ||
        fail "rebuild-windows $(basename "$1") did not say '$3': $(cat "$folder/out.log")"
    echo "rebuild-windows $(basename "$(dirname "$1")")/$(basename "$1"): status $status, '$3'"
}

rebuild "$package_dir/$name.zip" 0 "^the same: $name.zip, sha256"

# One byte more in the read-me, repacked as the build packs it.
cp "$package_dir/$name.zip" "$folder/changed/"
(cd "$folder/changed" && unzip -q "$name.zip" "$name/README.txt" &&
    printf '\r\n' >>"$name/README.txt" && TZ=UTC0 zip -X -q "$name.zip" "$name/README.txt")
rebuild "$folder/changed/$name.zip" 1 "$name/README.txt"

# The same bytes, one entry dated a day later.
cp "$package_dir/$name.zip" "$folder/redated/"
(cd "$folder/redated" && unzip -q "$name.zip" "$name/README.txt" &&
    touch -d "$(date -u -r "$name/README.txt" '+%Y-%m-%d %H:%M:%S') UTC + 1 day" \
        "$name/README.txt" &&
    TZ=UTC0 zip -X -q "$name.zip" "$name/README.txt")
rebuild "$folder/redated/$name.zip" 1 "the entries (zipinfo -T)"
if [ -f "$signed" ] && command -v osslsigncode >/dev/null; then
    rebuild "$signed" 0 "differs only by the signature of $name/tumblet.exe"
    echo "passed: rebuild-windows finds the zip and the signed zip the same, and a changed file" \
        "and date"
else
    echo "passed: rebuild-windows finds the zip the same, and a changed file and date; not" \
        "tried on a signed zip: download_signed made none, or osslsigncode is not installed"
fi
