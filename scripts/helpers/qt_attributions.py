#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2027 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
"""Keeps, out of Qt's unpacked source, what the notices of the Windows downloads are made from
(scripts/windows-libs): the attributions of the source as Qt's own scanner reads them
(qtattributionsscanner, of Debian's qt6-documentation-tools), in attributions.json with their
paths relative to the source, Qt's own licences (LICENSES/) and the licence and copyright files
the attributions name, each at its path in the source. Debian's folder is not Qt's.

usage: qt_attributions.py SCANNER SOURCE KEPT
"""
import json
import pathlib
import shutil
import subprocess
import sys


def relative(source, path):
    """A path of the scanner's, relative to the source, or None where it is outside it."""
    try:
        return pathlib.Path(path).resolve().relative_to(source.resolve()).as_posix()
    except ValueError:
        return None


def licence_files(entry):
    """The licence files of an entry: one in Qt 6.4's scanner, a list in later ones."""
    files = entry.get("LicenseFiles", entry.get("LicenseFile", []))
    return [files] if isinstance(files, str) else list(files)


def main(scanner, source, kept):
    def keep(path):
        (kept / path).parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(source / path, kept / path)

    scanned = subprocess.run([scanner, "--output-format", "json", "--silent", str(source)],
                             capture_output=True, text=True, check=True).stdout
    entries = []
    for entry in json.loads(scanned):
        path = relative(source, entry["Path"])
        if path is None or path.split("/")[0] == "debian":
            continue
        entry["Path"] = path
        files = [relative(source, name) for name in licence_files(entry) if name]
        for name in files:
            if name is None or not (source / name).is_file():
                sys.exit(f"qt_attributions.py: {entry['Id']}'s licence file is not in {source}")
            keep(name)
        entry.pop("LicenseFile", None)
        entry["LicenseFiles"] = files
        if entry.get("CopyrightFile"):
            entry["CopyrightFile"] = relative(source, entry["CopyrightFile"])
            keep(entry["CopyrightFile"])
        entries.append(entry)
    for licence in sorted((source / "LICENSES").glob("*")):
        keep(licence.relative_to(source))
    entries.sort(key=lambda entry: (entry["Path"], entry["Id"]))
    (kept / "attributions.json").write_text(json.dumps(entries, indent=1, ensure_ascii=False)
                                            + "\n", encoding="utf-8")


if __name__ == "__main__":
    main(sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3]))
