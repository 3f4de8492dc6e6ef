#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a scratch prefix and checks that it lays out exactly what a desktop
# looks for, all named by the game's app id: the program in the binary folder the build was
# configured with, the desktop entry, the AppStream metadata, the icons and the man page. The
# files that are a Debian package's alone, its copyright file and changelog, are not among them.
# usage: install_test.sh BUILD_DIR PREFIX BINDIR APP_ID
set -euo pipefail
build=$1 prefix=$2 bindir=$3 id=$4
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "FAILED: $*" >&2; exit 1; }

sizes=(16 32 48 64 128)
expected=("$bindir/tumblet" "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml"
    "share/icons/hicolor/scalable/apps/$id.svg" share/man/man6/tumblet.6.gz)
for size in "${sizes[@]}"; do
    expected+=("share/icons/hicolor/${size}x$size/apps/$id.png")
done
installed=$(cd "$prefix" && find . -type f | sed 's#^\./##' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
[ "$installed" = "$wanted" ] ||
    fail "the install differs from the layout expected:"$'\n'"$(diff <(echo "$wanted") \
        <(echo "$installed") | grep '^[<>]')"

[ -x "$prefix/$bindir/tumblet" ] || fail "$bindir/tumblet is not executable"

desktop="$prefix/share/applications/$id.desktop"
for line in '[Desktop Entry]' 'Type=Application' 'Exec=tumblet' "Icon=$id" 'Terminal=false' \
            'Categories=Game;BlocksGame;' 'StartupNotify=true' 'StartupWMClass=tumblet'; do
    grep -qxF "$line" "$desktop" || fail "desktop entry lacks $line"
done
grep -q '^Name=.' "$desktop" || fail "desktop entry has no Name"
grep -q '^Comment=.' "$desktop" || fail "desktop entry has no Comment"

metainfo="$prefix/share/metainfo/$id.metainfo.xml"
grep -qF "<id>$id</id>" "$metainfo" || fail "the metadata's id is not $id"
grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the metadata does not launch $id.desktop"

# A PNG's width and height are the two big-endian words at bytes 16 to 23.
for size in "${sizes[@]}"; do
    png="$prefix/share/icons/hicolor/${size}x$size/apps/$id.png"
    signature=$(od -An -tx1 -N8 "$png" | tr -d ' \n')
    [ "$signature" = 89504e470d0a1a0a ] || fail "$png is not a PNG"
    dimensions=$(od -An -tu4 --endian=big -j16 -N8 "$png" | xargs)
    [ "$dimensions" = "$size $size" ] || fail "$png is $dimensions pixels, not $size x $size"
done
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/$id.svg" || fail "no scalable icon"
gzip -t "$prefix/share/man/man6/tumblet.6.gz" || fail "the man page is no gzip file"
echo "passed: $(wc -l <<<"$installed") files, the program in $bindir/"
