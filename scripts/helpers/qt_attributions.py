#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2027 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
"""Copies out of Qt's unpacked source what the notices of the Windows downloads are made from:
Qt's own licences (LICENSES/), and every qt_attribution.json of the source but Debian's, with
the licence and copyright files it names, each at its path in the source
(scripts/windows-libs).

usage: qt_attributions.py SOURCE KEPT
"""
import json
import pathlib
import shutil
import sys


def main(source, kept):
    def keep(path):
        (kept / path).parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(source / path, kept / path)

    for licence in sorted((source / "LICENSES").glob("*")):
        keep(licence.relative_to(source))
    for found in sorted(source.rglob("qt_attribution.json")):
        path = found.relative_to(source)
        if path.parts[0] == "debian":
            continue
        keep(path)
        data = json.loads(found.read_text(encoding="utf-8"), strict=False)
        for entry in data if isinstance(data, list) else [data]:
            names = entry.get("LicenseFile", entry.get("LicenseFiles", []))
            names = [names] if isinstance(names, str) else list(names)
            for name in names + ([entry["CopyrightFile"]] if "CopyrightFile" in entry else []):
                licence = (found.parent / name).resolve().relative_to(source.resolve())
                if (source / licence).is_file():
                    keep(licence)


if __name__ == "__main__":
    main(pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]))
