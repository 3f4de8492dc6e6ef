#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows downloads signed with Authenticode, as a release makes them: CPack, run again on
# the build that the reproducibility test made, with a throwaway CA's code-signing certificate
# named in the environment (TUMBLET_AUTHENTICODE_CERT and the others that scripts/sign-release
# reads), into a folder of this test's own. The installer and the zip's tumblet.exe verify
# against the CA; the installer, run silently in a fresh Wine prefix, installs a tumblet.exe and
# writes an Uninstall.exe that verify too, both signed at SOURCE_DATE_EPOCH, the last commit's
# time, as the downloads are dated.
# usage: download_signed_test.sh PACKAGE_DIR VERSION FOLDER SOURCE_DIR WINE_RUN WINDOW_STYLES
set -euo pipefail
package_dir=$(realpath -m "$1") version=$2 folder=$(realpath -m "$3") source_dir=$4
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../support/require_tools.sh
. "$here/../../support/require_tools.sh"
# shellcheck source=../../release/throwaway_keys.sh
. "$here/../../release/throwaway_keys.sh"
tools_from="test"
require_tools osslsigncode openssl
tools_from=windows
require_tools cpack makensis unzip winepath
setup_name=tumblet-$version-win64-setup.exe zip_name=tumblet-$version-win64.zip
# shellcheck source=download_start.sh
. "$here/download_start.sh" "$package_dir/$setup_name" "$folder" "$5" "$6"

authenticode_keys "$folder/keys" "a throwaway passphrase"
export TUMBLET_AUTHENTICODE_CERT=$folder/keys/cert.pem
export TUMBLET_AUTHENTICODE_KEY=$folder/keys/key.pem
export TUMBLET_AUTHENTICODE_PASS_FILE=$folder/keys/pass
unset TUMBLET_AUTHENTICODE_TIMESTAMP SOURCE_DATE_EPOCH
cpack --config "$package_dir/CPackConfig.cmake" -B "$folder/signed" >"$folder/cpack.log" 2>&1 ||
    fail "the signed downloads were not built: $(tail -n 20 "$folder/cpack.log")"
epoch=$(git -C "$source_dir" log -1 --format=%ct 2>/dev/null) ||
    epoch=$(dpkg-parsechangelog -l "$source_dir/packaging/debian/changelog" -S Timestamp)
stamp=$(TZ=UTC0 date -d "@$epoch" '+%b %e %H:%M:%S %Y GMT')

# That PROGRAM's signature verifies against the throwaway CA, made at the downloads' date.
signed() { # program, what
    osslsigncode verify -CAfile "$folder/keys/ca.pem" -in "$1" >"$folder/verify.log" 2>&1 ||
        fail "$2 does not verify: $(cat "$folder/verify.log")"
    local at
    at=$(sed -n 's/^[[:space:]]*Signing time: //p' "$folder/verify.log")
    [ "$at" = "$stamp" ] || fail "$2 was signed at $at, not at $stamp"
    echo "ok: $2 signed, verified against the CA"
}
signed "$folder/signed/$setup_name" "the installer"
unzip -q -d "$folder/unpacked" "$folder/signed/$zip_name"
signed "$folder/unpacked/tumblet-$version-win64/tumblet.exe" "the zip's tumblet.exe"
osslsigncode verify -CAfile "$folder/keys/ca.pem" -in "$package_dir/$setup_name" \
    >/dev/null 2>&1 && fail "the installer built without a certificate verifies"

make_prefix ""
unset WINEPATH
installed=$folder/installed
wine "$folder/signed/$setup_name" /S "/D=$(winepath -w "$installed")" >"$work/install.log" 2>&1 ||
    fail "the signed installer ended with an error: $(cat "$work/install.log")"
wineserver --wait
for program in tumblet.exe Uninstall.exe; do
    [ -f "$installed/$program" ] || fail "the installer wrote no $program"
    signed "$installed/$program" "the installed $program"
done
echo "passed"
