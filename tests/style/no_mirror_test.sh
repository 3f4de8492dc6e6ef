#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# No file of the tree names a package mirror's host: every Debian root and source download
# takes its mirror from the machine's own apt sources (scripts/debian-mirror). Fails naming
# each file and line that does; the patterns below are written so that they name none
# themselves.
#
# usage: no_mirror_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
cd "$source_dir"

# Debian's mirror networks and archives, and any host named a mirror.
debian='(deb|ftp|ftp[0-9]*\.[a-z][a-z]|security|httpredir|snapshot|incoming|archive)'
debian+='\.debian\.(org|net)|cdn-fastly\.deb\.debian\.org|http\.debian\.net'
hosts="(^|[^a-z0-9.-])($debian|([a-z0-9-]+\.)*mirrors?\.[a-z0-9-]+\.[a-z]+)"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    list() { git ls-files -z; }
else
    list() { find . -path ./build -prune -o -type f -print0; }
fi
found=$(list | xargs -0 grep -nIiE "$hosts" -- 2>/dev/null || true)
if [ -n "$found" ]; then
    echo "FAILED: a package mirror's host is named in the tree; read it from apt's sources:" >&2
    echo "$found" >&2
    exit 1
fi
echo "passed: no package mirror's host in $(list | tr -cd '\0' | wc -c) files"
