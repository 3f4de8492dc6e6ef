#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# The check that the Debian package's copyright file agrees with what each file says of itself
# (scripts/helpers/copyright_agreement.py, which scripts/style reuse runs), on a small copyright
# file and report of its own: it passes where they agree, and names the file where the
# paragraph that holds for it, the last that matches, gives another licence, or no paragraph
# covers it, or a year or holder of its notices is not in that paragraph's copyright.
#
# usage: copyright_agreement_test.sh SOURCE_DIR WORK_DIR
set -euo pipefail
check=$1/scripts/helpers/copyright_agreement.py
work=$2
rm -rf "$work"
mkdir -p "$work"

# The REUSE tool's report of two files, the first with two notices.
cat >"$work/report.spdx" <<'END'
SPDXVersion: SPDX-2.1
DataLicense: CC0-1.0

FileName: ./game/rules.cpp
SPDXID: SPDXRef-1
LicenseConcluded: NOASSERTION
LicenseInfoInFile: GPL-3.0-or-later
FileCopyrightText: <text>SPDX-FileCopyrightText: 2026 Mire-Knights
SPDX-FileCopyrightText: 2027 Mire-Knights</text>

FileName: ./data/metainfo.xml
SPDXID: SPDXRef-2
LicenseConcluded: NOASSERTION
LicenseInfoInFile: CC0-1.0
FileCopyrightText: <text>SPDX-FileCopyrightText: 2026 Mire-Knights</text>
END

everything="Files: *
Copyright: 2026-2027 Mire-Knights
License: GPL-3+"
data="Files: data/*
Copyright: 2026 Mire-Knights
License: CC0-1.0"
copyright() { # paragraph...
    echo "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
    printf '\n%s\n' "$@"
}

failures=0
# One case: its name, the copyright file's paragraphs, the status the check must end with and
# a line it must print (none where it passes).
case_of() { # name, status, line, paragraph...
    local name=$1 status=$2 line=$3 out ended=0
    shift 3
    copyright "$@" >"$work/$name.copyright"
    out=$("$check" "$work/$name.copyright" "$work/report.spdx" 2>&1) || ended=$?
    if [ "$ended" -eq 77 ]; then
        echo "skipped: $out"
        exit 77
    fi
    if [ "$ended" -ne "$status" ] || { [ -z "$line" ] && [ -n "$out" ]; } ||
        { [ -n "$line" ] && ! grep -qxF -- "$line" <<<"$out"; }; then
        echo "FAILED $name: status $ended (not $status), printed:"
        printf '    %s\n' "${out:-(nothing)}"
        failures=$((failures + 1))
    fi
}

c=$work
case_of agreeing 0 "" "$everything" "$data"
case_of last_match_holds 1 \
    "data/metainfo.xml: CC0-1.0, but $c/last_match_holds.copyright says GPL-3+ for *" \
    "$data" "$everything"
case_of not_covered 1 "game/rules.cpp: no Files paragraph of $c/not_covered.copyright covers it" \
    "$data"
case_of other_licence 1 \
    "data/metainfo.xml: CC0-1.0, but $c/other_licence.copyright says GPL-3+ for data/*" \
    "$everything" "${data/CC0-1.0/GPL-3+}"
case_of year_outside 1 "game/rules.cpp: 2026 Mire-Knights, not in the copyright of *" \
    "${everything/2026-2027/2027}" "$data"
case_of other_holder 1 "game/rules.cpp: 2027 Mire-Knights, not in the copyright of *" \
    "${everything/Mire-Knights/Mire Knights}" "$data"
case_of unread_copyright 1 \
    "$c/unread_copyright.copyright: the Copyright of * is not a year and holder a line" \
    "${everything/2026-2027/2026, 2027}" "$data"
[ "$failures" -eq 0 ] || exit 1
echo "passed"
