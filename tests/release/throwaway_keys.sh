# SPDX-FileCopyrightText: 2027 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the signing tests: keys made for one run, in its work folder, which sign nothing
# else and protect nothing.
#   start_gnupg DIR                 an empty GnuPG home in DIR for the rest of the test, its
#                                   agent ended when the test ends
#   openpgp_key NAME                a new signing key without passphrase; prints its fingerprint
#   signer_of SIGNATURE [FILE]      the primary fingerprint of the key of a good signature, or
#                                   nothing where it is not good
#   authenticode_keys DIR PASSPHRASE  a CA (DIR/ca.pem) and a code-signing certificate it
#                                   issued (DIR/cert.pem), whose key (DIR/key.pem) only opens
#                                   with the passphrase held in DIR/pass, of mode 0600
# The agent's sockets lie in the home, and a socket's path holds at most 107 bytes: the longest
# name beside the home's own is S.gpg-agent.browser. A home that would lie deeper (a package
# build's folder) is made in /tmp instead, and removed with the test.
gnupg_apart=
start_gnupg() { # dir
    local home=$1
    rm -rf "$home"
    mkdir -p "$home"
    if [ "${#home}" -gt 80 ]; then
        gnupg_apart=$(mktemp -d /tmp/tumblet-gnupg.XXXXXX)
        home=$gnupg_apart
    fi
    chmod 700 "$home"
    export GNUPGHOME=$home
    trap 'gpgconf --kill all 2>/dev/null || true; [ -z "$gnupg_apart" ] || rm -rf "$gnupg_apart"' \
        EXIT
}

openpgp_key() { # name
    local email
    email="$(tr -c 'a-z\n' - <<<"${1,,}")@example.invalid"
    gpg --batch --generate-key 2>/dev/null <<END
%no-protection
Key-Type: EDDSA
Key-Curve: ed25519
Key-Usage: sign
Name-Real: $1
Name-Email: $email
Expire-Date: 1d
%commit
END
    gpg --batch --with-colons --list-secret-keys "<$email>" 2>/dev/null |
        awk -F: '$1 == "fpr" { print $10; exit }'
}

signer_of() { # signature [file]
    gpg --batch --status-fd 1 --verify -- "$@" 2>/dev/null |
        awk '$1 == "[GNUPG:]" && $2 == "VALIDSIG" { print $NF }' || true
}

authenticode_keys() { # dir, passphrase
    local dir=$1
    mkdir -p "$dir"
    (umask 077 && printf '%s\n' "$2" >"$dir/pass")
    openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Throwaway CA" \
        -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign \
        -keyout "$dir/ca-key.pem" -out "$dir/ca.pem" 2>/dev/null
    (umask 077 && openssl req -newkey rsa:2048 -subj "/CN=Throwaway signer" \
        -passout "file:$dir/pass" -keyout "$dir/key.pem" -out "$dir/cert.csr" 2>/dev/null)
    printf '%s\n' basicConstraints=CA:FALSE keyUsage=critical,digitalSignature \
        extendedKeyUsage=codeSigning >"$dir/cert.ext"
    openssl x509 -req -days 2 -in "$dir/cert.csr" -CA "$dir/ca.pem" -CAkey "$dir/ca-key.pem" \
        -CAcreateserial -extfile "$dir/cert.ext" -out "$dir/cert.pem" 2>/dev/null
}
