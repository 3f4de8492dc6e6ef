#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# The man page as it installs formats without a warning of man's.
# usage: format_man_page.sh MAN_PAGE
set -euo pipefail
. "$(dirname "$0")/../support/require_tools.sh"
require_tools man
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$1" 2>&1 >/dev/null) ||
    { echo "FAILED: man could not format $1: $warnings" >&2; exit 1; }
[ -z "$warnings" ] || { echo "FAILED: man warns: $warnings" >&2; exit 1; }
echo "passed"
