#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop entry as it installs, checked by desktop-file-validate: no error, no warning.
# usage: validate_desktop_entry.sh DESKTOP_FILE
set -euo pipefail
. "$(dirname "$0")/../support/require_tools.sh"
require_tools desktop-file-validate
output=$(desktop-file-validate "$1" 2>&1) || { echo "FAILED: $output" >&2; exit 1; }
[ -z "$output" ] || { echo "FAILED: desktop-file-validate warns: $output" >&2; exit 1; }
echo "passed"
