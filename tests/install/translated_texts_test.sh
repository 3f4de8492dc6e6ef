#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop entry and the metainfo carry, in every language of the catalogues, the comment
# and the keywords, the summary and each paragraph of the description beside the English.
#   translated_texts_test.sh DESKTOP_FILE METAINFO_FILE LANGUAGE...
set -euo pipefail
desktop=$1
metainfo=$2
shift 2
[ $# -gt 0 ] || { echo "FAILED: no language to look for" >&2; exit 1; }
status=0
english_paragraphs=$(grep -c '<p>' "$metainfo")
for language in "$@"; do
    for key in Comment Keywords; do
        grep -qE "^$key\[$language\]=.+" "$desktop" ||
            { echo "FAILED: no $key in $language in $desktop" >&2; status=1; }
    done
    grep -qE "<summary xml:lang=\"$language\">.+</summary>" "$metainfo" ||
        { echo "FAILED: no summary in $language in $metainfo" >&2; status=1; }
    paragraphs=$(grep -cE "<p xml:lang=\"$language\">.+</p>" "$metainfo" || true)
    [ "$paragraphs" -eq "$english_paragraphs" ] ||
        { echo "FAILED: $paragraphs of $english_paragraphs paragraphs in $language" >&2
          status=1; }
done
[ "$status" -eq 0 ] && echo "passed: $*"
exit "$status"
