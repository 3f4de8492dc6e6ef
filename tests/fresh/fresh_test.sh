#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# A newcomer's first steps on a freshly made minimal Debian (SUITE: bookworm or trixie), with
# nothing but git and sudo added: the committed tree cloned into it; the setup, for a user
# without rights, naming what to install instead of asking for a password; scripts/play, for
# that user once allowed sudo, installing what playing needs, building the game alone and
# showing the start window on an X server of this test; the Debian package built as a build
# daemon builds it (as nobody, without the network), with only its build dependencies added,
# its tests run where the root's release is not this machine's (on this machine's own release
# the suite around this test runs them already); and the test set-up, installing all that every
# Linux preset needs to configure.
# What root runs, it runs from a second clone in /root, a folder that no one else may enter.
#
# usage: fresh_test.sh SUITE SOURCE_DIR CACHE_DIR
# It downloads Debian and needs root, so it runs only when the system tests are asked for
# (TUMBLET_SYSTEM_TESTS=1, which scripts/test sets), and as root: otherwise it exits 77, skipped.
# The minimal root is made with debootstrap and kept as a tarball, with the packages downloaded
# into it beside it; later runs unpack it anew and download nothing twice, and make it again once
# it is a week old. They are kept in CACHE_DIR, or in TUMBLET_FRESH_DOWNLOADS where that is set
# (scripts/test sets it to a cache outside the checkout, which the next clone finds).
# TUMBLET_DEBIAN_MIRROR picks the mirror; by default it is the one this machine's apt uses.
# TUMBLET_FRESH_FULL=1 goes on to run the whole test command in the root, as CI does, from
# /root, and keeps its output in CACHE_DIR/test-SUITE.log (an hour or more on two cores).
set -euo pipefail
suite=$1
source_dir=$(cd "$2" && pwd -P)
cache=$3
. "$(dirname "$0")/../../xclients/xvfb.sh"
. "$(dirname "$0")/../support/require_tools.sh"

if [ "${TUMBLET_SYSTEM_TESTS:-}" != 1 ]; then
    echo "skipped: this test downloads a Debian root from the network; it runs with" \
        "TUMBLET_SYSTEM_TESTS=1 (scripts/test sets it)"
    exit 77
fi
if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: making and entering a Debian root needs root"
    exit 77
fi
require_tools debootstrap git Xvfb xdotool
if ! unshare --mount --propagation private true 2>/dev/null; then
    # As inside a chroot, where / is no mount point of its own.
    echo "skipped: no private mount namespace can be made here for the mounts of the root"
    exit 77
fi
require_checkout "$source_dir" "its committed tree"

downloads=${TUMBLET_FRESH_DOWNLOADS:-$cache}
mkdir -p "$cache" "$downloads/apt-$suite"
cache=$(cd "$cache" && pwd)
downloads=$(cd "$downloads" && pwd)
tarball=$downloads/debian-$suite.tar
work=$(mktemp -d "$cache/$suite.XXXXXX")
root=$work/root
xvfb_pid=
play_pid=

# Every mount lives in a mount namespace of its own that ends with its command, so nothing
# outside ever sees one and the removal below never reaches into /dev or /proc.
cleanup() {
    [ -z "$play_pid" ] || kill "$play_pid" 2>/dev/null || true
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf --one-file-system "$work"
}
trap cleanup EXIT

fail() {
    echo "FAILED ($suite): $*" >&2
    for log in "$work"/*.log; do
        [ -s "$log" ] && { echo "--- $log (last lines)" >&2; tail -n 40 "$log" >&2; }
    done
    exit 1
}

if [ -n "${TUMBLET_DEBIAN_MIRROR:-}" ]; then
    mirror=$TUMBLET_DEBIAN_MIRROR
elif ! mirror=$("$source_dir/scripts/debian-mirror"); then
    echo "skipped: this machine's apt sources name no Debian mirror to make a root from"
    exit 77
fi

make_root() {
    local fresh=$work/made
    echo "making a minimal $suite root from $mirror (once; kept in $tarball)"
    unshare --mount --propagation private -- \
        debootstrap --variant=minbase --include=git,sudo "$suite" "$fresh" "$mirror" \
        >"$work/debootstrap.log" 2>&1 || fail "debootstrap could not make the root"
    chroot "$fresh" useradd --create-home --shell /bin/bash player
    chroot "$fresh" apt-get clean
    tar --numeric-owner -C "$fresh" -cf "$tarball.part" . && mv "$tarball.part" "$tarball"
    rm -rf --one-file-system "$fresh"
}

# Runs a shell command in the root as USER (root or player), in the user's clone, with /proc,
# /dev, /sys (where GNOME Shell looks for its own service), the download cache of the packages
# and, while bind_x11 is set, this test's X socket bound in; with no locale set, as a fresh
# machine and CI have none.
bind_x11=1
in_root() { # user, command
    local home=/root
    [ "$1" = root ] || home=/home/$1
    # shellcheck disable=SC2016 # the script expands its arguments inside the namespace
    unshare --mount --propagation private -- bash -euc '
        root=$1 cache=$2 user=$3 home=$4 command=$5 bind_x11=$6
        mount -t proc proc "$root/proc"
        mount --rbind /dev "$root/dev"
        mount --rbind /sys "$root/sys"
        [ -z "$bind_x11" ] || mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
        mount --bind "$cache" "$root/var/cache/apt/archives"
        exec chroot --userspec="$user:$user" "$root" /usr/bin/env -i HOME="$home" \
            PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
            DISPLAY="$DISPLAY" bash -euc "cd ~/tumblet && $command"
    ' in_root "$root" "$downloads/apt-$suite" "$1" "$home" "$2" "$bind_x11"
}

# Builds the package in the root as a build daemon does, after the command given (the build's
# options and profiles), with its build dependencies installed first, as apt reads them from
# packaging/debian/control for those profiles; its time in package_seconds.
package_seconds=
package_build() { # [command]
    local start=$SECONDS
    bind_x11=
    in_root root "export DEBIAN_FRONTEND=noninteractive; ${1:-} apt-get update -qq &&
        apt-get build-dep -y -qq --no-install-recommends ./packaging >/dev/null &&
        scripts/package --as-buildd /root/package" </dev/null >"$work/package.log" 2>&1 ||
        fail "the package did not build"
    bind_x11=1
    package_seconds=$((SECONDS - start))
}

start=$SECONDS
if [ ! -s "$tarball" ] || [ -n "$(find "$tarball" -mtime +6)" ]; then
    make_root
fi
mkdir "$root"
tar --numeric-owner -C "$root" -xf "$tarball"
mkdir -p "$root/tmp/.X11-unix" "$root/var/cache/apt/archives/partial"
# As X servers leave it, so that one started by a user (nobody, in the package's build) can make
# its socket there.
chmod 1777 "$root/tmp/.X11-unix"
echo "127.0.1.1 $(hostname)" >>"$root/etc/hosts" # as an installed machine knows its name
# A root thrown away at the end needs no file of a package synced to the disk as it unpacks, as
# Debian's own build roots have it: the same packages install, sooner.
echo force-unsafe-io >"$root/etc/dpkg/dpkg.cfg.d/unsafe-io"
chroot "$root" chown _apt:root /var/cache/apt/archives/partial

# The committed tree, as a newcomer's clone has it: the player's, and root's in /root.
for checkout in "$root/root/tumblet" "$root/home/player/tumblet"; do
    git clone --quiet --no-checkout "$source_dir" "$checkout"
    git -C "$checkout" checkout --quiet --detach "$(git -C "$source_dir" rev-parse HEAD)"
done
chroot "$root" chown -R player:player /home/player/tumblet
[ "$(stat -c %a "$root/root")" = 700 ] || fail "/root in the root is open to others"
checkout=$root/home/player/tumblet
echo "root ready in $((SECONDS - start)) s"

# An X server of this test, reached from inside through the bound /tmp/.X11-unix.
start_xvfb "$work" || fail "the X server did not start"

echo "The setup, for a user without rights, names the packages and the command"
status=0
in_root player 'scripts/setup play' </dev/null >"$work/no-rights.log" 2>&1 || status=$?
[ "$status" -ne 0 ] || fail "the setup without rights succeeded"
grep -q 'apt-get build-dep .* /home/player/tumblet/packaging$' "$work/no-rights.log" ||
    fail "the setup without rights did not name the apt-get build-dep line"
grep -q 'qt6-base-dev' "$work/no-rights.log" ||
    fail "the setup without rights did not name the build dependencies missing"
grep -q "^sudo:" "$work/no-rights.log" && fail "the setup without rights went on to sudo"
sed 's/^/    /' "$work/no-rights.log"

echo "scripts/play, allowed sudo, installs, builds and shows the start window"
echo 'player ALL=(ALL) NOPASSWD: ALL' >"$root/etc/sudoers.d/player"
chmod 440 "$root/etc/sudoers.d/player"
start=$SECONDS
in_root player 'scripts/play' </dev/null >"$work/play.log" 2>&1 &
play_pid=$!
# Whether the start window shows, as window; fails the test once scripts/play has ended
# without it.
play_shows_window() {
    window=$(xdotool search --onlyvisible --name "^$(window_fact start_title)\$" 2>/dev/null |
        head -n 1) && [ -n "$window" ] && return 0
    kill -0 "$play_pid" 2>/dev/null || fail "scripts/play ended without showing a start window"
    return 1
}
window=
wait_until 2400 play_shows_window || fail "scripts/play showed no start window"
echo "start window shown after $((SECONDS - start)) s"
for folder in tests bench; do
    [ ! -e "$checkout/build/play/$folder" ] || fail "the play build configured $folder/"
done
kill -TERM "$(xdotool getwindowpid "$window")"
status=0
wait "$play_pid" || status=$?
play_pid=
[ "$status" -eq 0 ] || fail "the game ended with status $status on SIGTERM"

echo "scripts/package --as-buildd builds the package with only its build dependencies added"
# shellcheck source=/dev/null
if [ "$suite" = "$(. /etc/os-release && echo "${VERSION_CODENAME:-}")" ]; then
    package_build "export DEB_BUILD_OPTIONS=nocheck DEB_BUILD_PROFILES=nocheck;"
    echo "the package built in $package_seconds s, without its tests: this machine runs" \
        "them on $suite"
else
    package_build
    tests=$root/root/package/build.log
    grep -q '^100% tests passed' "$tests" || fail "the package's tests did not all pass"
    echo "    $(grep -E '^[0-9]+% tests passed' "$tests");" \
        "$(grep -c '(Skipped)$' "$tests") skipped:"
    sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (Skipped)$/\1/p' "$tests" | tr '\n' ' ' |
        fold -s -w 90 | sed 's/^/    /'
    echo
    grep -h '^[0-9]*: skipped:\|^[0-9]*: SKIPPED:' "$tests" | sort -u | sed 's/^/    /'
    echo "the package built in $package_seconds s, its tests on"
fi

echo "scripts/setup test installs what every Linux preset needs to configure"
start=$SECONDS
# The windows preset needs scripts/setup windows, which builds Qt for Windows from source (half
# an hour on two cores); the Windows tests show that set-up.
# shellcheck disable=SC2016 # the command expands inside the root
in_root root 'scripts/setup test && for preset in $(cmake --list-presets=configure |
        sed -n "s/^ *\"\([^\"]*\)\".*/\1/p" | grep -vx windows); do
        echo "== $preset"; cmake --preset "$preset" || exit 1; done' \
    </dev/null >"$work/setup-test.log" 2>&1 || fail "a preset did not configure"
grep -q '^CMake Warning' "$work/setup-test.log" && fail "a preset configured with a warning"
echo "every preset configured, $((SECONDS - start)) s"

if [ -n "${TUMBLET_FRESH_FULL:-}" ]; then
    # The X servers of the suite are its own, inside the root.
    bind_x11=
    start=$SECONDS
    status=0
    in_root root 'CI=true scripts/test' </dev/null >"$cache/test-$suite.log" 2>&1 || status=$?
    echo "scripts/test ended with status $status in $((SECONDS - start)) s" \
        "($(grep -c 'warning:' "$cache/test-$suite.log" || true) compiler warnings)"
    [ "$status" -eq 0 ] || fail "scripts/test failed: see $cache/test-$suite.log"
fi
# What the next run would not download again goes, as in an installed machine's cache.
bind_x11=
in_root root 'apt-get autoclean -qq' </dev/null >"$work/autoclean.log" 2>&1 ||
    fail "apt-get autoclean failed"
echo "passed"
