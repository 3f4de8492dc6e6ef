#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# The options that the program's --help lists are the man page's OPTIONS, each with the same
# words: "  --name  words" in the one, ".TP", ".B \-\-name" and the words in the other.
# usage: options_documented_test.sh PROGRAM MAN_PAGE
set -euo pipefail
program=$1 man_page=$2

help=$(env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 "$program" --help)
listed=$(sed -nE 's/^  (-[^ ]+) +/\1 /p' <<<"$help" | sort)
# Each tagged paragraph of the OPTIONS section, as "--name words"; roff's \- is a hyphen.
documented=$(awk '
    function flush() { if (name != "") print name " " words; name = ""; words = "" }
    /^\.SH / { flush(); options = ($0 == ".SH OPTIONS"); next }
    !options { next }
    /^\.TP$/ { flush(); tag = 1; next }
    tag { sub(/^\.B /, ""); gsub(/\\-/, "-"); name = $0; tag = 0; next }
    /^\./ { flush(); next }
    name != "" { gsub(/\\-/, "-"); words = words (words == "" ? "" : " ") $0 }
    END { flush() }' "$man_page" | sort)

[ -n "$listed" ] || { echo "FAILED: --help lists no option:"$'\n'"$help" >&2; exit 1; }
[ -n "$documented" ] || { echo "FAILED: $man_page has no OPTIONS" >&2; exit 1; }
if [ "$listed" != "$documented" ]; then
    echo "FAILED: --help (<) and the man page (>) differ:" >&2
    diff <(echo "$listed") <(echo "$documented") | grep '^[<>]' >&2
    exit 1
fi
echo "passed:"$'\n'"$listed"
