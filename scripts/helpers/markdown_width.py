#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2027 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
"""Names every line of the documents wider than COLUMNS, and fails if there is one
(scripts/style markdown). Columns are characters, not bytes: the documents hold ×, … and µ.

usage: markdown_width.py COLUMNS DOCUMENT...
"""
import sys


def main(columns, names):
    wide = 0
    for name in names:
        with open(name, encoding="utf-8") as document:
            for number, line in enumerate(document.read().splitlines(), start=1):
                if len(line) > columns:
                    print(f"{name}:{number}: {len(line)} columns, wider than {columns}")
                    wide += 1
    return 1 if wide else 0


if __name__ == "__main__":
    sys.exit(main(int(sys.argv[1]), sys.argv[2:]))
