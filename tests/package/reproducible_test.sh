#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package once more with scripts/package and checks that it is the same bytes
# as the one build_test.sh made: that one as a build daemon would (as nobody, where run as root,
# in the temporary folder, under the umask 022 in UTC), this one as the caller, in a folder of
# another depth, under the umask 002, 14 hours east. Every entry
# is dated by the changelog's latest entry, every folder has mode 0755 and every file 0644 or
# 0755, and the ar members are 0644 and root's.
#
# usage: reproducible_test.sh SOURCE_DIR PACKAGE_DIR WORK_DIR   (PACKAGE_DIR: build_test.sh's)
set -euo pipefail
source_dir=$1 packages=$2 work=$3
. "$(dirname "$0")/../support/require_tools.sh"
require_tools dpkg-deb dpkg-parsechangelog ar
first=$(ls "$packages"/tumblet_*.deb 2>/dev/null) ||
    { echo "skipped: no package in $packages, since the test that builds it skipped"; exit 77; }
rm -rf "$work"
second_dir=$work/second/a/bit/deeper
mkdir -p "$second_dir"

fail() { echo "FAILED: $*" >&2; exit 1; }

# A POSIX time zone, so that no time zone data is needed.
unset SOURCE_DATE_EPOCH
status=0
output=$(umask 002 && TZ=KIR-14 DEB_BUILD_OPTIONS=nocheck DEB_BUILD_PROFILES=nocheck \
    "$source_dir/scripts/package" "$second_dir") || status=$?
[ "$status" -ne 77 ] || { echo "skipped: $output"; exit 77; }
[ "$status" -eq 0 ] || fail "the second build failed: $output"
for package in "$first" "$packages"/tumblet-dbgsym_*.deb; do
    second=$second_dir/$(basename "$package")
    [ -f "$second" ] || fail "the second build made no $(basename "$package")"
    sha256sum "$package" "$second"
    cmp -s "$package" "$second" || fail "the two differ: $(cmp "$package" "$second" || true)"
done

epoch=$(dpkg-parsechangelog -l "$source_dir/packaging/debian/changelog" -S Timestamp)
stamp=$(TZ=UTC0 date -d "@$epoch" '+%Y-%m-%d %H:%M')
odd=$(dpkg-deb --fsys-tarfile "$first" | TZ=UTC0 tar -tv |
    awk -v stamp="$stamp" '$4 " " $5 != stamp || ($1 !~ /^d/ &&
        $1 != "-rw-r--r--" && $1 != "-rwxr-xr-x") || ($1 ~ /^d/ && $1 != "drwxr-xr-x")')
[ -z "$odd" ] || fail "entries not dated $stamp UTC or of other modes:"$'\n'"$odd"
members=$(ar tv "$first" | awk '{ print $1, $2 }' | sort -u)
[ "$members" = "rw-r--r-- 0/0" ] || fail "the ar members' modes and owners are $members"
echo "passed: the same $(stat -c %s "$first") bytes, every entry dated $stamp UTC"
