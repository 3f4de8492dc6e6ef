#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package as the README says, with the `package` preset, but into a build folder
# of the test's own, and prints the package's path.
# usage: build_package.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1 build=$2
rm -rf "$build"
mkdir -p "$(dirname "$build")"
cmake -S "$source_dir" --preset package -B "$build" >"$build.log" 2>&1 ||
    { cat "$build.log" >&2; exit 1; }
cmake --build "$build" >>"$build.log" 2>&1 || { cat "$build.log" >&2; exit 1; }
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$build/out" >>"$build.log" 2>&1 ||
    { cat "$build.log" >&2; exit 1; }
ls "$build"/out/tumblet_*.deb
