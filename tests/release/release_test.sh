#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# Clones the checkout's commit twice into WORK_DIR, tags both with the version and checks that
# `scripts/release --tarball-only` makes the same tarball from each, the second clone at another
# depth, with another tar.umask in its git configuration, under the umask 002 and 14 hours east;
# that the tarball holds exactly the tracked files under tumblet-VERSION/, each dated the
# commit's time, root's, of mode 0644 or 0755; and that the release is refused, saying why, for
# a tracked file changed, a new file, no tag and another version's tag. The release script
# tested is the committed one. The tags are lightweight and the releases --unsigned: the
# signatures have a test of their own (signed_tag_test.sh).
#
# usage: release_test.sh SOURCE_DIR VERSION WORK_DIR
set -euo pipefail
source_dir=$1 version=$2 work=$3
. "$(dirname "$0")/../support/require_tools.sh"
require_tools git xz tar
require_checkout "$source_dir" "its commit"
rm -rf "$work"
mkdir -p "$work"
name=tumblet-$version

fail() { echo "FAILED: $*" >&2; exit 1; }

clone() { # folder
    git clone --quiet --no-checkout "$source_dir" "$1"
    git -C "$1" checkout --quiet --detach "$commit"
    git -C "$1" tag "v$version"
}
first=$work/first second=$work/second/a/bit/deeper
clone "$first"
clone "$second"
git -C "$second" config tar.umask 0002

"$first/scripts/release" --tarball-only --unsigned "$work/out-first" >"$work/first.log" 2>&1 ||
    fail "the first tarball failed: $(cat "$work/first.log")"
(umask 002 && TZ=KIR-14 "$second/scripts/release" --tarball-only --unsigned "$work/out-second") \
    >"$work/second.log" 2>&1 || fail "the second tarball failed: $(cat "$work/second.log")"
tarball=$work/out-first/$name.tar.xz
sha256sum "$tarball" "$work/out-second/$name.tar.xz"
cmp "$tarball" "$work/out-second/$name.tar.xz" || fail "the two tarballs differ"

# The files, as tar lists them: mode, owner/group, size, date, time, name.
listing=$(TZ=UTC0 tar --numeric-owner --full-time -tvJf "$tarball")
files=$(awk '$1 !~ /^d/ { print $6 }' <<<"$listing" | sort)
tracked=$(git -C "$first" ls-files | sed "s#^#$name/#" | sort)
[ "$files" = "$tracked" ] || fail "the tarball's files are not the tracked ones:"$'\n'"$(
    diff <(echo "$tracked") <(echo "$files") || true)"
stamp=$(TZ=UTC0 date -d "@$(git -C "$first" log -1 --format=%ct)" '+%Y-%m-%d %H:%M:%S')
odd=$(awk -v stamp="$stamp" -v prefix="$name/" '$4 " " $5 != stamp || $2 != "0/0" ||
    index($6, prefix) != 1 || ($1 !~ /^d/ && $1 != "-rw-r--r--" && $1 != "-rwxr-xr-x")' \
    <<<"$listing")
[ -z "$odd" ] || fail "entries not dated $stamp UTC, not root's, or of other modes:"$'\n'"$odd"
echo "ok: the same tarball from both clones, $(wc -l <<<"$files") files dated $stamp UTC"

# Each refusal: what breaks the checkout, what puts it right, what the refusal must say.
refused() { # what, the message expected
    local status=0 output
    rm -rf "$work/refused"
    output=$("$first/scripts/release" --tarball-only --unsigned "$work/refused" 2>&1) || status=$?
    [ "$status" -ne 0 ] || fail "$1: the release went ahead"
    grep -qF -- "$2" <<<"$output" || fail "$1: the release said \"$output\", not \"$2\""
    [ ! -e "$work/refused/$name.tar.xz" ] || fail "$1: a tarball was written all the same"
    echo "ok: $1 refused: $output"
}
echo "# a change" >>"$first/README.md"
refused "a tracked file changed" "not committed"
git -C "$first" checkout --quiet -- README.md
touch "$first/new-file"
refused "a new file" "new-file"
rm "$first/new-file"
git -C "$first" tag -d "v$version" >/dev/null
refused "no tag" "no tag v$version"
git -C "$first" tag v9.9.9
refused "another version's tag" "tagged v9.9.9"
echo "passed"
