# SPDX-FileCopyrightText: 2027 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# The packaging's autopkgtests as the package tests run them: their names, from
# packaging/debian/tests/control, and the tools of each one's Depends that a test looks for
# before it runs one. Sourced by autopkgtest_test.sh, install_test.sh and play_build_test.sh.

# The names of the autopkgtests, one a line.
autopkgtest_names() { # source dir
    sed -n 's/^Tests: *//p' "$1/packaging/debian/tests/control" | tr -s ', ' '\n'
}

# The tools an autopkgtest runs, as require_tools takes them.
autopkgtest_tools() { # name
    case "$1" in
        start-window) echo Xvfb xwininfo xprop ;;
        play-game) echo Xvfb xwininfo xdotool dbus-daemon /usr/libexec/at-spi-bus-launcher cmake c++ python3 ;;
        *) echo "autopkgtests.sh: no tools named for the autopkgtest $1" >&2; return 1 ;;
    esac
}
