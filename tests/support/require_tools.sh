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
