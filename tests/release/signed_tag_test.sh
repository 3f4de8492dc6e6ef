#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# The release's OpenPGP signatures, with throwaway keys, the maintainer's and another's, in a
# GnuPG home of WORK_DIR, on a clone of the checkout's commit there: `scripts/release
# --tarball-only` takes a tag that the maintainer's key signed (the key found by git config
# user.signingkey) and signs the tarball with it, a signature that fails once the tarball
# changes; it refuses, saying why and writing nothing, a lightweight tag, a tag signed by the
# other key, a tag signed by a key gpg does not know, and no key at all; --unsigned takes a
# lightweight tag and signs nothing; --source-only signs the .dsc inline and SHA256SUMS of it
# all. Then SHA256SUMS signed by scripts/sign-release verifies
# as a user verifies a download, and fails for a download or SHA256SUMS changed afterwards.
#
# usage: signed_tag_test.sh SOURCE_DIR VERSION WORK_DIR
set -euo pipefail
source_dir=$1 version=$2 work=$3
here=$(dirname "$0")
. "$here/../support/require_tools.sh"
. "$here/throwaway_keys.sh"
require_tools git gpg gpgconf gpg-agent xz tar sha256sum
require_checkout "$source_dir" "its commit"
rm -rf "$work"
mkdir -p "$work"
name=tumblet-$version
tag=v$version
# No one's own git configuration: the tag is signed by gpg, with the test's keys.
export GIT_CONFIG_GLOBAL=/dev/null GIT_CONFIG_NOSYSTEM=1

fail() { echo "FAILED: $*" >&2; exit 1; }

start_gnupg "$work/gnupg"
maintainer=$(openpgp_key "Throwaway Maintainer")
other=$(openpgp_key "Someone Else")
stranger=$(openpgp_key "A Stranger")
{ [ -n "$maintainer" ] && [ -n "$other" ] && [ -n "$stranger" ]; } || fail "gpg made no keys"

clone=$work/clone
git clone --quiet --no-checkout "$source_dir" "$clone"
git -C "$clone" checkout --quiet --detach "$commit"
git -C "$clone" config user.name "Throwaway Maintainer"
git -C "$clone" config user.email throwaway-maintainer@example.invalid
git -C "$clone" config user.signingkey "$maintainer"
git -C "$clone" config gpg.format openpgp
tag_anew() { # option...
    local output
    output=$(git -C "$clone" tag --force "$@" "$tag" 2>&1) || fail "git tag $*: $output"
}
sign_tag() { tag_anew --sign --message "Tumblet $version" "$@"; }

release() { # out, option...
    local out=$1
    shift
    rm -rf "$out"
    "$clone/scripts/release" --tarball-only "$@" "$out" 2>&1
}

sign_tag
output=$(release "$work/signed") || fail "the release of a signed tag failed: $output"
tarball=$work/signed/$name.tar.xz
by=$(signer_of "$tarball.asc" "$tarball")
[ "$by" = "$maintainer" ] || fail "the tarball's signature is by \"$by\", not $maintainer"
echo "ok: the signed tag taken, the tarball signed by $by"
cp "$tarball" "$work/changed.tar.xz"
printf '\0' | dd of="$work/changed.tar.xz" bs=1 seek=100 conv=notrunc status=none
cmp -s "$tarball" "$work/changed.tar.xz" && fail "the tarball's copy did not change"
[ -z "$(signer_of "$tarball.asc" "$work/changed.tar.xz")" ] ||
    fail "the tarball's signature holds for a changed tarball"
echo "ok: the signature fails for a changed tarball"

# Each refusal: the tag or the key as the case has it, and what the refusal must say.
refused() { # what, message expected, option...
    local what=$1 expected=$2 status=0 output
    shift 2
    output=$(release "$work/refused" "$@") || status=$?
    [ "$status" -ne 0 ] || fail "$what: the release went ahead"
    grep -qF -- "$expected" <<<"$output" ||
        fail "$what: the release said \"$output\", not \"$expected\""
    [ -z "$(find "$work/refused" -type f 2>/dev/null)" ] ||
        fail "$what: it wrote $(find "$work/refused" -type f)"
    echo "ok: $what refused: $output"
}
tag_anew
refused "a lightweight tag" "the tag $tag is not signed"
sign_tag --local-user "$other"
refused "a tag signed by another key" "signed by $other, not by $maintainer"
sign_tag --local-user "$stranger"
gpg --batch --yes --delete-secret-and-public-key "$stranger" 2>/dev/null
refused "a tag signed by a key gpg does not know" "not signed with a good signature"
sign_tag
git -C "$clone" config --unset user.signingkey
refused "no key" "no OpenPGP key"
refused "a key gpg does not have" "gpg has no secret key nobody@example.invalid" \
    --key nobody@example.invalid
output=$(release "$work/by-option" --key "$maintainer") ||
    fail "the release with --key failed: $output"
by=$(signer_of "$work/by-option/$name.tar.xz.asc" "$work/by-option/$name.tar.xz")
[ "$by" = "$maintainer" ] || fail "with --key, the tarball's signature is by \"$by\""
echo "ok: the key named by --key, with no git configuration, signs"
# The files a release makes without the network: the source package's .dsc signed inline, and
# SHA256SUMS of them all, each file as it is published.
out=$work/source-only
rm -rf "$out"
output=$("$clone/scripts/release" --source-only --key "$maintainer" "$out" 2>&1) ||
    fail "the release --source-only failed: $output"
dsc=$out/tumblet_$version-0.dsc
by=$(signer_of "$dsc")
[ "$by" = "$maintainer" ] || fail "the .dsc is signed by \"$by\", not $maintainer"
[ "$(signer_of "$out/SHA256SUMS.asc" "$out/SHA256SUMS")" = "$maintainer" ] ||
    fail "the source-only release's SHA256SUMS.asc does not verify"
(cd "$out" && sha256sum --quiet -c SHA256SUMS) || fail "its SHA256SUMS does not hold"
grep -qF "$(sha256sum "$dsc" | cut -d ' ' -f 1)  tumblet_$version-0.dsc" "$out/SHA256SUMS" ||
    fail "SHA256SUMS does not hold the signed .dsc's digest"
! grep -q 'not signed' "$out/NOTES.md" || fail "the signed release's NOTES.md says it is not"
echo "ok: --source-only signs the .dsc, and SHA256SUMS holds it as signed"

tag_anew
output=$(release "$work/unsigned" --unsigned) || fail "the release --unsigned failed: $output"
[ -f "$work/unsigned/$name.tar.xz" ] || fail "the release --unsigned wrote no tarball"
[ -z "$(find "$work/unsigned" -name '*.asc')" ] || fail "the release --unsigned signed"
echo "ok: --unsigned takes a lightweight tag and signs nothing"

# SHA256SUMS, as a user checks a download: its signature, then the digests.
downloads=$work/downloads
mkdir -p "$downloads/sources"
cp "$tarball" "$downloads/"
echo "the game" >"$downloads/game.deb"
echo "its source" >"$downloads/sources/qt.dsc"
# Listed before SHA256SUMS is opened, which the listing would otherwise hold at times.
sums=$(cd "$downloads" && find . -type f -printf '%P\n' | LC_ALL=C sort | xargs -d '\n' sha256sum)
echo "$sums" >"$downloads/SHA256SUMS"
"$clone/scripts/sign-release" openpgp "$maintainer" "$downloads/SHA256SUMS" >/dev/null
verified() { # the downloads' folder
    [ "$(signer_of "$1/SHA256SUMS.asc" "$1/SHA256SUMS")" = "$maintainer" ] &&
        (cd "$1" && sha256sum --quiet -c SHA256SUMS >/dev/null 2>&1)
}
verified "$downloads" || fail "the signed SHA256SUMS does not verify"
for change in "game.deb" "sources/qt.dsc" "SHA256SUMS"; do
    rm -rf "$work/changed"
    cp -r "$downloads" "$work/changed"
    sed -i 's/^\(.\)/0\1/' "$work/changed/$change"
    ! verified "$work/changed" || fail "the downloads verify with $change changed"
    echo "ok: with $change changed, the downloads do not verify"
done
echo "passed"
