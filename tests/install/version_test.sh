#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# The game's version, stated once in project(VERSION), agrees with everything that states it
# again or that the build makes from it: the newest release of NEWS.md and its date, the
# AppStream metadata's newest release and the man page's version and date as they install, and
# the project's Debian changelog (packaging/debian/), which Debian's tools read. That
# changelog's entry of this very version is its revision 0 (1.0.0-0) and has the release's
# date; a release's build adds an entry with a suffix to it (1.0.0-0~deb12u1). A distribution's own debian/ has its own revisions and dates: of its
# changelog (PACKAGE_CHANGELOG, where the tree has one), only the newest entry's upstream
# version must be this one.
# usage: version_test.sh VERSION BUILD_DIR PREFIX NEWS_FILE CHANGELOG APP_ID [PACKAGE_CHANGELOG]
set -euo pipefail
version=$1 build=$2 prefix=$3 news=$4 changelog=$5 id=$6 package_changelog=${7:-}

failed=0
disagree() { echo "FAILED: $*" >&2; failed=1; }
same() { # what, found, expected
    [ "$2" = "$3" ] || disagree "$1 is \"$2\", not \"$3\""
}

heading=$(grep -m1 '^## ' "$news" || true)
[[ "$heading" =~ ^'## '([^ ]+)' ('([0-9-]+)')'$ ]] ||
    { echo "FAILED: $news has no \"## VERSION (YYYY-MM-DD)\" section" >&2; exit 1; }
same "NEWS.md's newest release" "${BASH_REMATCH[1]}" "$version"
date=${BASH_REMATCH[2]}

rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
release=$(grep -m1 -o '<release [^>]*>' "$metainfo" || true)
same "the metadata's newest release" "$release" "<release version=\"$version\" date=\"$date\"/>"
title=$(gzip -dc "$prefix/share/man/man6/tumblet.6.gz" | grep -m1 '^\.TH ' || true)
same "the man page's title line" "$title" ".TH TUMBLET 6 \"$date\" \"tumblet $version\" \"Games\""

# A changelog entry starts "tumblet (VERSION) DISTRIBUTION; urgency=..." and ends
# " -- NAME <ADDRESS>  DAY, DD MON YYYY HH:MM:SS ZONE".
newest_version() { # changelog
    sed -nE '1s/^tumblet \(([^)]+)\) .*/\1/p' "$1"
}
newest=$(newest_version "$changelog")
same "the Debian changelog's newest version, before its suffix" "${newest%%[+~-]*}" "$version"
if [ -n "$package_changelog" ]; then
    newest=$(newest_version "$package_changelog")
    same "$package_changelog's newest upstream version" "${newest%%[+~-]*}" "$version"
fi
signed=$(sed -nE "/^tumblet \\(${version//./\\.}-0\\) /,/^ -- /s/^ -- .*>  [A-Z][a-z]{2}, //p" \
    "$changelog")
if [ -z "$signed" ]; then
    disagree "the Debian changelog has no entry of version $version-0"
else
    read -r day month year _ <<<"$signed"
    same "the Debian changelog's date of $version" "$(date -d "$day $month $year" +%F)" "$date"
fi
[ "$failed" -eq 0 ] && echo "passed: $version of $date"
exit "$failed"
