#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package twice, from two build folders at different depths, under the umasks
# 022 and 002 and in two time zones, and checks that the two are the same bytes: every
# timestamp in them is SOURCE_DATE_EPOCH, which the build takes from the last commit (or the
# changelog outside a checkout), every folder has mode 0755 and every file 0644 or 0755. The
# first package stays in WORK_DIR/first/out for the package tests that follow.
# usage: reproducible_test.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source_dir=$1 work=$2
here=$(dirname "$0")
# No package of an earlier run is left for the tests that follow, should this one skip.
rm -rf "$work/first/out"
. "$here/../support/require_tools.sh"
require_tools dpkg-deb dpkg-shlibdeps dpkg-parsechangelog cmake cpack ninja
unset SOURCE_DATE_EPOCH
mkdir -p "$work"

fail() { echo "FAILED: $*" >&2; exit 1; }

# Two zones 14 hours apart, in POSIX form, so that no time zone data is needed.
first=$(umask 022 && TZ=UTC0 "$here/build_package.sh" "$source_dir" "$work/first")
second=$(umask 002 && TZ=KIR-14 "$here/build_package.sh" "$source_dir" "$work/second/deeper")
sha256sum "$first" "$second"
[ "$(sha256sum <"$first")" = "$(sha256sum <"$second")" ] ||
    fail "the two packages differ: $(cmp "$first" "$second" || true)"

epoch=$(git -C "$source_dir" log -1 --format=%ct 2>/dev/null) ||
    epoch=$(dpkg-parsechangelog -l "$source_dir/packaging/debian/changelog" -S Timestamp)
stamp=$(TZ=UTC0 date -d "@$epoch" '+%Y-%m-%d %H:%M')
odd=$(dpkg-deb --fsys-tarfile "$first" | TZ=UTC0 tar -tv |
    awk -v stamp="$stamp" '$4 " " $5 != stamp || ($1 !~ /^d/ &&
        $1 != "-rw-r--r--" && $1 != "-rwxr-xr-x") || ($1 ~ /^d/ && $1 != "drwxr-xr-x")')
[ -z "$odd" ] || fail "entries not dated $stamp UTC or of other modes:"$'\n'"$odd"
members=$(ar tv "$first" | awk '{ print $1, $2 }' | sort -u)
[ "$members" = "rw-r--r-- 0/0" ] || fail "the ar members' modes and owners are $members"
echo "passed: both $(stat -c %s "$first") bytes, every entry dated $stamp UTC"
