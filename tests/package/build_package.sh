#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package with the `package` preset, for the package tests that follow.
# usage: build_package.sh SOURCE_DIR
set -euo pipefail
cd "$1"
cmake --preset package >/dev/null
cmake --build --preset package >/dev/null
rm -f build/package/tumblet_*.deb
cpack --preset package >/dev/null
ls build/package/tumblet_*.deb
