#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2027 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that the Debian package's copyright file says of each file what the file says of
itself, as the REUSE tool reports it in SPDX: its licence, and each year and holder of its
copyright (scripts/style reuse). Names each disagreement, and fails if there is one.

usage: copyright_agreement.py DEBIAN_COPYRIGHT SPDX_REPORT
"""
import re
import sys
from fnmatch import fnmatchcase

# The Debian names of the licences the files name by their SPDX identifiers.
DEBIAN_LICENCE = {"GPL-3.0-or-later": "GPL-3+", "CC0-1.0": "CC0-1.0"}


def paragraphs(text):
    for block in re.split(r"\n\s*\n", text):
        fields, name = {}, None
        for line in block.splitlines():
            if line.startswith("#"):
                continue
            if line[:1] in (" ", "\t") and name:
                fields[name] += "\n" + line.strip()
            elif ":" in line:
                name, value = line.split(":", 1)
                fields[name] = value.strip()
        yield fields


def spans(years):
    first, _, last = years.partition("-")
    return int(first), int(last or first)


with open(sys.argv[1], encoding="utf-8") as copyright_file:
    stanzas = [p for p in paragraphs(copyright_file.read()) if "Files" in p]
files = []
with open(sys.argv[2], encoding="utf-8") as bill:
    reports = list(paragraphs(bill.read()))
for report in reports:
    if "FileName" in report:
        text = re.search(r"<text>(.*)</text>", report.get("FileCopyrightText", ""), re.S)
        # Each notice's year and holder, with or without the tag before it (which the REUSE
        # tool would read here as this file's own).
        # REUSE-IgnoreStart
        notices = [re.fullmatch(r"(?:SPDX-FileCopyrightText: )?(\d{4}) (.+)", line.strip())
                   for line in (text.group(1).splitlines() if text else [])]
        # REUSE-IgnoreEnd
        files.append((report["FileName"].removeprefix("./"), report["LicenseInfoInFile"],
                      [n.groups() for n in notices if n]))
disagreements = 0
for name, licence, notices in files:
    # The last paragraph whose pattern matches holds, and * matches a slash too.
    stanza = [s for s in stanzas if any(fnmatchcase(name, pattern)
                                        for pattern in s["Files"].split())][-1]
    says = f"packaging/debian/copyright says {stanza['License'].splitlines()[0]}"
    if stanza["License"].splitlines()[0] != DEBIAN_LICENCE.get(licence):
        print(f"{name}: {licence}, but {says} for {stanza['Files']}")
        disagreements += 1
    holders = [re.fullmatch(r"(\d{4}(?:-\d{4})?) (.+)", line).groups()
               for line in stanza["Copyright"].splitlines()]
    if not notices:
        print(f"{name}: no year and holder read from its copyright")
        disagreements += 1
    for year, holder in notices:
        if not any(h == holder and spans(y)[0] <= int(year) <= spans(y)[1] for y, h in holders):
            print(f"{name}: {year} {holder}, not in the copyright of {stanza['Files']}")
            disagreements += 1
sys.exit(1 if disagreements else 0)
