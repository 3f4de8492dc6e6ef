#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Windows downloads twice, as `cpack --preset windows` does, each from a build folder
# of its own at another depth, under the umasks 022 and 002 and in two time zones 14 hours
# apart, the second build minutes after the first, and checks that the two zips and the two
# installers are the same bytes. Every entry of the zip is dated SOURCE_DATE_EPOCH, which the
# build takes from the last commit (or the changelog outside a checkout), with mode 0644, or
# 0755 for a program or library, and no program or library in it carries a date or its
# symbols. The first build stays in WORK_DIR/first for the tests of the downloads.
# usage: download_reproducible_test.sh SOURCE_DIR WORK_DIR VERSION
set -euo pipefail
source_dir=$(realpath -m "$1") work=$(realpath -m "$2") version=$3
here=$(dirname "$0")
# No download of an earlier run is left for the tests that follow, should this one skip.
rm -rf "$work/first"
. "$here/../../support/require_tools.sh"
tools_from=windows
require_tools ninja makensis zip unzip zipinfo x86_64-w64-mingw32-objdump
unset SOURCE_DATE_EPOCH
mkdir -p "$work"

fail() { echo "FAILED: $*" >&2; exit 1; }

build() { # folder
    rm -rf "$1"
    mkdir -p "$(dirname "$1")"
    { cmake -S "$source_dir" --preset windows -B "$1" -DBUILD_TESTING=OFF &&
        cmake --build "$1" &&
        cpack --config "$1/CPackConfig.cmake" -B "$1"; } >"$1.log" 2>&1 ||
        { cat "$1.log" >&2; fail "the build in $1 failed"; }
}

(umask 022 && TZ=UTC0 build "$work/first")
(umask 002 && TZ=KIR-14 build "$work/second/deeper")
names=("tumblet-$version-win64.zip" "tumblet-$version-win64-setup.exe")
for name in "${names[@]}"; do
    first=$work/first/$name second=$work/second/deeper/$name
    sha256sum "$first" "$second"
    [ "$(sha256sum <"$first")" = "$(sha256sum <"$second")" ] ||
        fail "the two $name differ: $(cmp "$first" "$second" || true)"
done

zip=$work/first/${names[0]}
epoch=$(git -C "$source_dir" log -1 --format=%ct 2>/dev/null) ||
    epoch=$(dpkg-parsechangelog -l "$source_dir/packaging/debian/changelog" -S Timestamp)
# A zip keeps a time to two seconds: the minute is compared.
stamp=$(TZ=UTC0 date -d "@$epoch" '+%Y%m%d.%H%M')
# The entries' lines: mode, version, system, size, type, method, date, name.
odd=$(zipinfo -T "$zip" | awk -v stamp="$stamp" '$1 ~ /^[-d]r/ && (substr($7, 1, 13) != stamp ||
    ($1 != "-rw-r--r--" && $1 != "-rwxr-xr-x") || (($8 ~ /\.(exe|dll)$/) != ($1 == "-rwxr-xr-x")))')
[ "$(zipinfo -T "$zip" | grep -c '^[-d]r')" -gt 0 ] || fail "zipinfo lists no entries"
[ -z "$odd" ] || fail "entries not dated $stamp UTC or of other modes:"$'\n'"$odd"

unpacked=$work/first/unpacked
rm -rf "$unpacked"
unzip -q "$zip" -d "$unpacked"
binaries=0
while IFS= read -r -d '' binary; do
    binaries=$((binaries + 1))
    headers=$(x86_64-w64-mingw32-objdump -p "$binary")
    # The file header's date; the "Time/Date stamp" of the exports is the library's own.
    date=$(sed -n 's/^Time\/Date\t\t*//p' <<<"$headers")
    [ "$date" = "Thu Jan  1 00:00:00 1970" ] || fail "${binary#"$unpacked/"} is dated $date"
    ! x86_64-w64-mingw32-objdump -h "$binary" | grep -q '\.debug' ||
        fail "${binary#"$unpacked/"} keeps its debugging symbols"
done < <(find "$unpacked" -type f \( -name '*.exe' -o -name '*.dll' \) -print0)
[ "$binaries" -gt 0 ] || fail "no program or library in the zip"
echo "passed: the zip $(stat -c %s "$zip") bytes, the installer" \
    "$(stat -c %s "$work/first/${names[1]}") bytes, each the same in both builds;" \
    "$binaries binaries undated and stripped, every entry dated $stamp UTC"
