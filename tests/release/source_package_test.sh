#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# The release's source package, made by `scripts/package --source-package` from the tarball of
# a clone of the checkout's commit under the umask 077: the .orig.tar.xz is the tarball, byte
# for byte; dpkg-source unpacks the .dsc into the tarball's tree with packaging/debian/ as
# debian/; every file of it and in its .debian.tar.xz has the mode it has in the tree; a second
# make, under the umask 002 and 14 hours east, gives the same bytes; and lintian --pedantic
# finds nothing in it (skipped, naming it, where lintian is not installed). No network, no
# root.
#
# usage: source_package_test.sh SOURCE_DIR VERSION WORK_DIR
set -euo pipefail
source_dir=$1 version=$2 work=$3
. "$(dirname "$0")/../support/require_tools.sh"
require_tools git xz tar dpkg-source dpkg-parsechangelog
require_checkout "$source_dir" "its commit"
rm -rf "$work"
mkdir -p "$work"
name=tumblet-$version
package=tumblet_$version-0

fail() { echo "FAILED: $*" >&2; exit 1; }

clone=$work/clone
git clone --quiet --no-checkout "$source_dir" "$clone"
git -C "$clone" checkout --quiet --detach "$commit"
git -C "$clone" tag "v$version"
"$clone/scripts/release" --tarball-only --unsigned "$work/release" >"$work/tarball.log" 2>&1 ||
    fail "the tarball failed: $(cat "$work/tarball.log")"
tarball=$work/release/$name.tar.xz

make_source() { # out
    "$clone/scripts/package" --source-package "$tarball" "$1" >"$1.log" 2>&1 ||
        fail "the source package failed: $(cat "$1.log")"
}
(umask 077 && make_source "$work/first")
(umask 002 && TZ=KIR-14 make_source "$work/second")
out=$work/first
ls -l "$out"

[ "$(sha256sum <"$out/tumblet_$version.orig.tar.xz")" = "$(sha256sum <"$tarball")" ] ||
    fail "tumblet_$version.orig.tar.xz is not the release's tarball"
for file in "$package.dsc" "$package.debian.tar.xz"; do
    cmp "$out/$file" "$work/second/$file" || fail "$file differs between two makes"
done
fields=$(grep -E '^(Format|Source|Version|Homepage): ' "$out/$package.dsc")
homepage=$(sed -n 's/^ *HOMEPAGE_URL "\([^"]*\)".*/\1/p' "$clone/CMakeLists.txt")
expected=("Format: 3.0 (quilt)" "Source: tumblet" "Version: $version-0" "Homepage: $homepage")
[ "$fields" = "$(printf '%s\n' "${expected[@]}")" ] ||
    fail "the .dsc's fields are"$'\n'"$fields"
odd=$(find "$out" -maxdepth 1 -type f -name 'tumblet_*' ! -perm 0644 -printf '%m %f\n')
[ -z "$odd" ] || fail "files of modes other than 0644 under the umask 077:"$'\n'"$odd"
odd=$(tar --numeric-owner -tvJf "$out/$package.debian.tar.xz" |
    awk '!($1 ~ /^d/ ? $1 == "drwxr-xr-x" : $1 == "-rw-r--r--" || $1 == "-rwxr-xr-x") ||
        $2 != "0/0"')
[ -z "$odd" ] || fail "entries of the .debian.tar.xz not root's, or of other modes:"$'\n'"$odd"

# What a packager unpacks: the tarball's tree, its packaging as debian/, with the tree's modes.
dpkg-source --no-check -x "$out/$package.dsc" "$work/unpacked" >"$work/unpack.log" 2>&1 ||
    fail "dpkg-source -x failed: $(cat "$work/unpack.log")"
mkdir "$work/tree"
tar -C "$work/tree" -xf "$tarball"
cp -a "$work/tree/$name/packaging/debian" "$work/tree/$name/debian"
# A quilt source unpacks with a record of its (no) patches.
rm -rf "$work/unpacked/.pc"
diff -r "$work/tree/$name" "$work/unpacked" || fail "the unpacked source is not the tarball's tree"
modes() { (cd "$1" && find . -printf '%M %p\n' | LC_ALL=C sort); }
[ "$(modes "$work/tree/$name")" = "$(modes "$work/unpacked")" ] ||
    fail "the unpacked source's modes differ:"$'\n'"$(diff <(modes "$work/tree/$name") \
        <(modes "$work/unpacked") || true)"
echo "ok: $package.dsc unpacks into the tarball's tree and its packaging, the same from two makes"

command -v lintian >/dev/null ||
    { echo "skipped: lintian is not installed (scripts/setup test installs it)"; exit 77; }
lintian --version
report=$(lintian --pedantic --display-level '>=pedantic' "$out/$package.dsc" \
    2>"$work/lintian.err") ||
    fail "lintian failed: $report$(cat "$work/lintian.err")"
# The one source builds for Debian 12 and 13 alike, so it follows Debian 12's policy, which a later
# lintian finds out of date.
remarks=$(grep -v -e '^N: ' -e ' out-of-date-standards-version ' <<<"$report" || true)
[ -z "$remarks" ] || fail "lintian --pedantic notes:"$'\n'"$remarks"
echo "ok: lintian --pedantic notes nothing in $package.dsc${report:+ ($report)}"
echo "passed"
