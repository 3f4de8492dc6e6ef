#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's icon file, as the build drew it for the Windows resources: one picture of each
# size asked for, each the same, pixel for pixel, as the PNG of that size drawn beside it.
#
# usage: icon_test.sh ICON_DIR SIZE...
set -euo pipefail
. "$(dirname "$0")/../support/require_tools.sh"
require_tools identify compare
dir=$1
shift
got=$(identify -format '%wx%h\n' "$dir/tumblet.ico")
want=$(for size in "$@"; do echo "${size}x$size"; done)
[ "$got" = "$want" ] || { echo "FAILED: the icon file holds $(echo "$got" | tr '\n' ' ')"; exit 1; }
index=0
for size in "$@"; do
    differ=$(compare -metric AE "$dir/tumblet.ico[$index]" "$dir/tumblet-$size.png" null: 2>&1 || true)
    [ "$differ" = 0 ] || { echo "FAILED: the icon at $size differs from its PNG in $differ pixels"; exit 1; }
    index=$((index + 1))
done
echo "passed"
