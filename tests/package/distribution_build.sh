#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the game as a distribution does: the source, as a release tarball holds it, copied
# into WORK_DIR, with packaging/debian/ as its debian/, built by dpkg-buildpackage -us -uc -b as
# an unprivileged user and without the network. The package lands in WORK_DIR, for lintian and
# the packaging's autopkgtest (autopkgtest_test.sh).
#
# usage: distribution_build.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source_dir=$(cd "$1" && pwd)
work=$2
here=$(dirname "$0")
# No package of an earlier run is left for the tests that follow, should this one skip.
rm -rf "$work"
. "$here/../support/require_tools.sh"
require_tools dpkg-buildpackage dh dpkg-checkbuilddeps

fail() {
    echo "FAILED: $*" >&2
    [ -s "$work/build.log" ] && { echo "--- build.log (last lines)" >&2; tail -n 60 "$work/build.log" >&2; }
    exit 1
}

# What the build needs must be installed: dpkg-buildpackage would stop on it anyway, less
# clearly.
missing=$(cd "$source_dir/packaging" && dpkg-checkbuilddeps 2>&1) ||
    { echo "skipped: the build dependencies are not all installed: ${missing#*: }"; exit 77; }

version=$(dpkg-parsechangelog -l "$source_dir/packaging/debian/changelog" -S Version)
rm -rf "$work"
mkdir -p "$work/home"
work=$(cd "$work" && pwd)
tree=$work/tumblet-$version
mkdir "$tree"

# The tracked files (and new ones not yet committed) of a checkout, or the tree without builds.
if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    # The inner shell expands "$f" itself, file by file: tracked files deleted in the work tree
    # drop out.
    # shellcheck disable=SC2016
    (cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
        xargs -0 sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' files |
        tar --null -T - -cf -) | tar -xf - -C "$tree"
else
    tar -C "$source_dir" --exclude=./build --exclude=./.git -cf - . | tar -xf - -C "$tree"
fi
cp -r "$tree/packaging/debian" "$tree/debian"

# As root, the build runs as nobody, as a build daemon's unprivileged user would.
as_builder=()
if [ "$(id -u)" -eq 0 ]; then
    chown -R 65534:65534 "$work"
    as_builder=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
# Without the network, where a network namespace of its own can be made.
offline=(unshare --net)
[ "$(id -u)" -eq 0 ] || offline=(unshare --map-current-user --net)
if ! "${offline[@]}" true 2>/dev/null; then
    echo "note: no network namespace can be made here; the build runs with the network"
    offline=()
fi

start=$SECONDS
(cd "$tree" && "${offline[@]}" "${as_builder[@]}" env -i HOME="$work/home" \
    PATH=/usr/local/bin:/usr/bin:/bin LANG=C.UTF-8 \
    dpkg-buildpackage -us -uc -b -j4) >"$work/build.log" 2>&1 || fail "dpkg-buildpackage failed"
echo "dpkg-buildpackage -us -uc -b: $((SECONDS - start)) s"
ls "$work"/tumblet_"$version"_*.deb
