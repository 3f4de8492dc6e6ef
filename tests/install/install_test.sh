#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a scratch prefix and checks the program, its desktop entry and its
# icons land where the desktop looks for them.
# usage: install_test.sh BUILD_DIR
set -euo pipefail
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$1" --prefix "$prefix" >/dev/null

fail() { echo "FAILED: $*" >&2; exit 1; }

[ -x "$prefix/bin/tumblet" ] || fail "no bin/tumblet"
desktop="$prefix/share/applications/tumblet.desktop"
[ -f "$desktop" ] || fail "no desktop entry"
for line in '[Desktop Entry]' 'Type=Application' 'Exec=tumblet' 'Icon=tumblet' 'Terminal=false' \
            'Categories=Game;BlocksGame;' 'StartupNotify=true'; do
    grep -qxF "$line" "$desktop" || fail "desktop entry lacks $line"
done
grep -q '^Name=.' "$desktop" || fail "desktop entry has no Name"
grep -q '^Comment=.' "$desktop" || fail "desktop entry has no Comment"
for size in 16 32; do
    png="$prefix/share/icons/hicolor/${size}x$size/apps/tumblet.png"
    [ -f "$png" ] || fail "no $size pixel icon"
    file "$png" | grep -q "PNG image data, $size x $size" || fail "$png is not a $size pixel PNG"
done
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/tumblet.svg" || fail "no scalable icon"
echo "passed"
