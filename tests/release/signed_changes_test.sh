#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian packages' .changes and .buildinfo, and the source package's .dsc, signed by
# scripts/sign-release (debsign) with a throwaway maintainer's key in WORK_DIR, on a tiny
# package that dpkg-buildpackage and dpkg-source build there in a moment: each signature good
# and the maintainer's, the .changes holding the digests of the .buildinfo as signed, each
# signature failing once its file changes, and a file of another kind refused.
#
# usage: signed_changes_test.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source_dir=$1 work=$2
here=$(dirname "$0")
. "$here/../support/require_tools.sh"
. "$here/throwaway_keys.sh"
require_tools gpg gpgconf gpg-agent debsign dpkg dpkg-buildpackage dpkg-deb sha256sum
rm -rf "$work"
mkdir -p "$work"

fail() { echo "FAILED: $*" >&2; exit 1; }

start_gnupg "$work/gnupg"
maintainer=$(openpgp_key "Throwaway Maintainer")
[ -n "$maintainer" ] || fail "gpg made no key"

# A package of nothing, built without debhelper: what dpkg itself needs and no more.
tree=$work/tiny-1.0
mkdir -p "$tree/debian"
cat >"$tree/debian/control" <<'END'
Source: tiny
Section: misc
Priority: optional
Maintainer: Throwaway Maintainer <throwaway-maintainer@example.invalid>
Rules-Requires-Root: no

Package: tiny
Architecture: all
Description: a package of nothing
 Built to be signed.
END
cat >"$tree/debian/changelog" <<'END'
tiny (1.0) unstable; urgency=medium

  * Built to be signed.

 -- Throwaway Maintainer <throwaway-maintainer@example.invalid>  Mon, 04 Jan 2027 12:00:00 +0000
END
printf '%s\n' '#!/usr/bin/make -f' 'clean build build-arch build-indep binary-arch:' \
    'binary binary-indep:' $'\tmkdir -p debian/tmp/DEBIAN' $'\tdpkg-gencontrol -ptiny' \
    $'\tdpkg-deb --root-owner-group --build debian/tmp ..' >"$tree/debian/rules"
chmod +x "$tree/debian/rules"
mkdir "$tree/debian/source"
echo '3.0 (native)' >"$tree/debian/source/format"
(cd "$tree" && env -u MAKEFLAGS dpkg-buildpackage -us -uc -b >"$work/build.log" 2>&1) ||
    fail "the tiny package did not build: $(tail -n 20 "$work/build.log")"
(cd "$work" && dpkg-source -b tiny-1.0 >>"$work/build.log" 2>&1) ||
    fail "the tiny source package was not made: $(tail -n 20 "$work/build.log")"
dsc=$work/tiny_1.0.dsc
# Named for the building machine's architecture.
changes=$work/tiny_1.0_$(dpkg --print-architecture).changes
buildinfo=${changes%.changes}.buildinfo
for file in "$changes" "$buildinfo" "$dsc"; do
    [ -f "$file" ] || fail "dpkg-buildpackage or dpkg-source wrote no $file"
done

"$source_dir/scripts/sign-release" debian "$maintainer" "$changes" "$dsc" ||
    fail "sign-release did not sign $changes and $dsc"
for file in "$changes" "$buildinfo" "$dsc"; do
    by=$(signer_of "$file")
    [ "$by" = "$maintainer" ] || fail "$file is signed by \"$by\", not $maintainer"
    grep -q '^-----BEGIN PGP SIGNED MESSAGE-----$' "$file" || fail "$file is not signed inline"
done
listed=$(awk -v name="$(basename "$buildinfo")" '/^Checksums-Sha256:/ { inside = 1; next }
    /^[^ ]/ { inside = 0 } inside && $3 == name { print $1 }' "$changes")
[ "$listed" = "$(sha256sum "$buildinfo" | cut -d ' ' -f 1)" ] ||
    fail "the .changes lists $listed for the .buildinfo, not the signed one's digest"
echo "ok: the .changes, .buildinfo and .dsc signed by $maintainer, the .changes naming the" \
    "signed .buildinfo"

for file in "$changes" "$buildinfo" "$dsc"; do
    sed -i 's/^Architecture: /Architecture: amd64 /' "$file"
    [ -z "$(signer_of "$file")" ] || fail "the signature holds for a changed $(basename "$file")"
    echo "ok: a changed $(basename "$file") does not verify"
done
status=0
output=$("$source_dir/scripts/sign-release" debian "$maintainer" "$work/tiny_1.0.tar.xz" 2>&1) ||
    status=$?
if [ "$status" -eq 0 ] || ! grep -q 'neither a .changes nor a .dsc' <<<"$output"; then
    fail "sign-release took a tarball to sign as a Debian file: $output"
fi
echo "ok: a tarball refused: $output"
echo "passed"
