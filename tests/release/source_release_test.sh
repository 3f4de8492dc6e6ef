#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# What a release makes without the network, root or the Windows libraries, `scripts/release
# --source-only --unsigned` on a clone of the checkout's commit, under the umask 077 and again
# under 002: every file of mode 0644 and every folder 0755 either way; the same files and
# digests from both; SHA256SUMS naming every other file, each digest right; NOTES.md starting
# with this version's section of NEWS.md and naming every file of the release, the
# .orig.tar.xz the tarball itself.
#
# usage: source_release_test.sh SOURCE_DIR VERSION WORK_DIR
set -euo pipefail
source_dir=$1 version=$2 work=$3
. "$(dirname "$0")/../support/require_tools.sh"
require_tools git xz tar sha256sum dpkg-source dpkg-parsechangelog
require_checkout "$source_dir" "its commit"
rm -rf "$work"
mkdir -p "$work"
name=tumblet-$version

fail() { echo "FAILED: $*" >&2; exit 1; }

clone=$work/clone
git clone --quiet --no-checkout "$source_dir" "$clone"
git -C "$clone" checkout --quiet --detach "$commit"
git -C "$clone" tag "v$version"

for mask in 077 002; do
    out=$work/release-$mask
    (umask "$mask" && "$clone/scripts/release" --source-only --unsigned "$out") \
        >"$out.log" 2>&1 || fail "the release failed: $(cat "$out.log")"
    odd=$(find "$out" \( -type d ! -perm 0755 \) -o \( ! -type d ! -perm 0644 \) -printf '%m %P\n')
    [ -z "$odd" ] || fail "under the umask $mask, files or folders of other modes:"$'\n'"$odd"
    echo "ok: under the umask $mask, every file 0644 and every folder 0755"
done
out=$work/release-077
cmp "$out/SHA256SUMS" "$work/release-002/SHA256SUMS" ||
    fail "the two releases differ:"$'\n'"$(diff "$out/SHA256SUMS" "$work/release-002/SHA256SUMS")"
files=$(cd "$out" && find . -type f ! -name SHA256SUMS -printf '%P\n' | LC_ALL=C sort)
summed=$(awk '{ print $2 }' "$out/SHA256SUMS")
[ "$files" = "$summed" ] || fail "SHA256SUMS does not name exactly the other files:"$'\n'"$(
    diff <(echo "$files") <(echo "$summed") || true)"
(cd "$out" && sha256sum --quiet -c SHA256SUMS) || fail "a digest of SHA256SUMS is wrong"
cmp "$out/$name.tar.xz" "$out/tumblet_$version.orig.tar.xz" ||
    fail "the .orig.tar.xz is not the tarball"
echo "ok: the same $(wc -l <<<"$files") files from both, each named and right in SHA256SUMS"

notes=$out/NOTES.md
section=$(awk -v version="$version" '/^## / { inside = ($2 == version) } inside' \
    "$clone/NEWS.md")
[ "$(head -n "$(wc -l <<<"$section")" "$notes")" = "$section" ] ||
    fail "NOTES.md does not start with the section of $version in NEWS.md"
while IFS= read -r file; do
    [ "$file" = NOTES.md ] || grep -qF "\`$file\`" "$notes" || fail "NOTES.md does not name $file"
done <<<"$files"
grep -qF 'sha256sum --ignore-missing -c SHA256SUMS' "$notes" ||
    fail "NOTES.md does not say how to check the files"
grep -q 'This release is not signed' "$notes" || fail "NOTES.md does not say it is not signed"
echo "ok: NOTES.md holds the section of NEWS.md, names every file and says how to check them"
echo "passed"
