#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# Windows programs signed by scripts/sign-release with Authenticode (osslsigncode), with a
# throwaway CA and code-signing certificate in WORK_DIR, whose key opens only with the
# passphrase in a file of mode 0600. The program signed is a tiny one that MinGW compiles
# there, so that no Qt for Windows is needed. The signature verifies against the CA, and fails
# against another CA and once a byte of the program changes; signed twice with one
# SOURCE_DATE_EPOCH, a program gives the same bytes, its mode kept. Signing is refused, the
# program left as it was, for a passphrase file or key that others may read, a wrong
# passphrase and no certificate named.
#
# usage: authenticode_test.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source_dir=$1 work=$2
here=$(dirname "$0")
tools_from=windows
. "$here/../support/require_tools.sh"
. "$here/throwaway_keys.sh"
require_tools x86_64-w64-mingw32-gcc
tools_from="test"
require_tools osslsigncode openssl
rm -rf "$work"
mkdir -p "$work"

fail() { echo "FAILED: $*" >&2; exit 1; }

authenticode_keys "$work/keys" "a throwaway passphrase"
authenticode_keys "$work/other" "another passphrase"
echo 'int main(void) { return 0; }' >"$work/tiny.c"
x86_64-w64-mingw32-gcc -Os -s -o "$work/tiny.exe" "$work/tiny.c"
chmod 755 "$work/tiny.exe"

export TUMBLET_AUTHENTICODE_CERT=$work/keys/cert.pem TUMBLET_AUTHENTICODE_KEY=$work/keys/key.pem
export TUMBLET_AUTHENTICODE_PASS_FILE=$work/keys/pass
unset TUMBLET_AUTHENTICODE_TIMESTAMP
sign() { "$source_dir/scripts/sign-release" authenticode "$@" 2>&1; }
verifies() { # program, ca
    osslsigncode verify -CAfile "$2" -in "$1" >"$work/verify.log" 2>&1
}

verifies "$work/tiny.exe" "$work/keys/ca.pem" && fail "the unsigned program verifies"
cp "$work/tiny.exe" "$work/first.exe"
cp "$work/tiny.exe" "$work/second.exe"
output=$(SOURCE_DATE_EPOCH=1798761600 sign "$work/first.exe" "$work/second.exe") ||
    fail "the programs were not signed: $output"
verifies "$work/first.exe" "$work/keys/ca.pem" ||
    fail "the signed program does not verify: $(cat "$work/verify.log")"
cmp "$work/first.exe" "$work/second.exe" || fail "one program signed twice differs"
signed_at=$(sed -n 's/^[[:space:]]*Signing time: //p' "$work/verify.log")
[ "$signed_at" = "Jan  1 00:00:00 2027 GMT" ] ||
    fail "signed at $signed_at, not at SOURCE_DATE_EPOCH, 2027-01-01 00:00:00 UTC"
[ "$(stat -c %a "$work/first.exe")" = 755 ] || fail "the signed program lost its mode"
echo "ok: signed, verified against the CA; signed twice, the same bytes, dated" \
    "SOURCE_DATE_EPOCH, of mode 0755"

verifies "$work/first.exe" "$work/other/ca.pem" && fail "the program verifies against another CA"
echo "ok: it does not verify against another CA"
cp "$work/first.exe" "$work/changed.exe"
printf 'X' | dd of="$work/changed.exe" bs=1 seek=1100 conv=notrunc status=none
cmp -s "$work/first.exe" "$work/changed.exe" && fail "the program's copy did not change"
verifies "$work/changed.exe" "$work/keys/ca.pem" && fail "a changed program still verifies"
echo "ok: a byte changed after signing, it does not verify"

# Each refusal: the setting that breaks it, and what the refusal must say.
refused() { # what, message expected, setting...
    local what=$1 expected=$2 status=0 output
    shift 2
    cp "$work/tiny.exe" "$work/refused.exe"
    output=$(env "$@" "$source_dir/scripts/sign-release" authenticode "$work/refused.exe" 2>&1) ||
        status=$?
    [ "$status" -ne 0 ] || fail "$what: it signed"
    grep -qF -- "$expected" <<<"$output" || fail "$what: it said \"$output\", not \"$expected\""
    cmp -s "$work/tiny.exe" "$work/refused.exe" || fail "$what: the program changed"
    [ ! -e "$work/refused.exe.signed" ] || fail "$what: a signed copy was left behind"
    echo "ok: $what refused: $output"
}
chmod 644 "$work/keys/pass"
refused "a passphrase file that others may read" "may be read by others"
chmod 600 "$work/keys/pass"
chmod 640 "$work/keys/key.pem"
refused "a key that others may read" "may be read by others"
chmod 600 "$work/keys/key.pem"
refused "a wrong passphrase" "osslsigncode did not sign" \
    TUMBLET_AUTHENTICODE_PASS_FILE="$work/other/pass"
refused "no certificate" "name no certificate" TUMBLET_AUTHENTICODE_CERT=
echo "passed"
