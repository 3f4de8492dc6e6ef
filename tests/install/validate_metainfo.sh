#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# The AppStream metadata, checked by appstreamcli without the network: no error and no
# warning.
# usage: validate_metainfo.sh METAINFO_FILE
set -euo pipefail
. "$(dirname "$0")/../support/require_tools.sh"
require_tools appstreamcli
status=0
output=$(appstreamcli validate --no-net "$1" 2>&1) || status=$?
# 3: only pedantic notes or warnings
[ "$status" -eq 0 ] || [ "$status" -eq 3 ] ||
    { echo "FAILED: appstreamcli ended with $status: $output" >&2; exit 1; }
problems=$(grep -E '^ *[EW]: ' <<<"$output" || true)
[ -z "$problems" ] || { echo "FAILED: the metadata does not validate:"$'\n'"$output" >&2; exit 1; }
echo "$output"
echo "passed"
