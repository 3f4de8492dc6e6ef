# SPDX-FileCopyrightText: 2026 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by a test script: `require_tools TOOL...` ends the test as skipped (status 77, which
# the test's SKIP_RETURN_CODE names), saying which tool is missing, where one of them is not
# installed. scripts/setup test installs them all, or, where the test sets tools_from=windows,
# scripts/setup windows.
require_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null && continue
        echo "skipped: $tool is not installed (scripts/setup ${tools_from:-test} installs it)"
        exit 77
    done
}

# `require_checkout FOLDER WHAT` ends the test as skipped where FOLDER is not the top of a git
# checkout of its own with a commit (an unpacked source tarball may lie inside another
# checkout), saying that the test takes WHAT from it; sets commit to the checkout's HEAD.
# shellcheck disable=SC2034 # commit is for the test that calls it
require_checkout() { # folder what
    if [ "$(git -C "$1" rev-parse --show-toplevel 2>/dev/null)" != "$(cd "$1" && pwd -P)" ] ||
        ! commit=$(git -C "$1" rev-parse --verify --quiet HEAD); then
        echo "skipped: $1 is not a git checkout, and the test takes $2 from it"
        exit 77
    fi
}
