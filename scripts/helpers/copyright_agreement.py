#!/usr/bin/python3
# SPDX-FileCopyrightText: 2027 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that the Debian package's copyright file says of each file what the file says of
itself, as the REUSE tool reports it in SPDX: its licence, and each year and holder of its
copyright (scripts/style reuse). Names each disagreement, and fails if there is one.

The copyright file is read by python3-debian (debian.copyright), which finds the paragraph that
holds for a file as the format says: the last one whose pattern matches, * matching a slash
too. It is Debian's module for Debian's Python, hence /usr/bin/python3 and not the first
python3 on the path. Without it, the check is skipped, with exit status 77.

usage: copyright_agreement.py DEBIAN_COPYRIGHT SPDX_REPORT
"""
import re
import sys

try:
    from debian.copyright import Copyright, Error
except ImportError:
    print("copyright: skipped, python3-debian is not installed (scripts/setup test installs it)")
    sys.exit(77)

# The Debian names of the licences the files name by their SPDX identifiers.
DEBIAN_LICENCE = {"GPL-3.0-or-later": "GPL-3+", "CC0-1.0": "CC0-1.0"}

# A notice's year and holder, with or without the tag before it (which the REUSE tool would
# read here as this file's own); a line of the copyright file's Copyright field.
# REUSE-IgnoreStart
NOTICE = re.compile(r"(?:SPDX-FileCopyrightText: )?(\d{4}) (.+)")
# REUSE-IgnoreEnd
HOLDER = re.compile(r"(\d{4})(?:-(\d{4}))? (.+)")


def reported_files(report):
    """Each file of the REUSE tool's SPDX report (tag: value lines, a value in <text> running on
    to its </text>), as its name, its licences and the year and holder of each notice."""
    files, tag, value = [], None, None
    for line in report.splitlines():
        if tag is None:
            tag, found, value = line.partition(": ")
            if not found:
                tag = None
                continue
        else:
            value += "\n" + line
        if value.startswith("<text>") and "</text>" not in value:
            continue
        if tag == "FileName":
            files.append({"name": value.removeprefix("./"), "licences": [], "notices": []})
        elif tag == "LicenseInfoInFile" and files:
            files[-1]["licences"].append(value)
        elif tag == "FileCopyrightText" and files:
            text = value.removeprefix("<text>").removesuffix("</text>")
            notices = (NOTICE.fullmatch(notice.strip()) for notice in text.splitlines())
            files[-1]["notices"] += [notice.groups() for notice in notices if notice]
        tag = None
    return files


def holders(paragraph):
    """The years and holder of each line of a Files paragraph's Copyright field, or None where
    a line is no year or span of years and a holder."""
    spans = [HOLDER.fullmatch(line.strip()) for line in (paragraph.copyright or "").splitlines()]
    if not spans or not all(spans):
        return None
    return [(int(first), int(last or first), holder) for first, last, holder in
            (span.groups() for span in spans)]


def disagreements(debian, said_by, name, licences, notices):
    """What the copyright file, said_by, says of one file that the file does not say, one line
    each."""
    paragraph = debian.find_files_paragraph(name)
    if paragraph is None:
        return [f"{name}: no Files paragraph of {said_by} covers it"]
    files = " ".join(paragraph.files)
    found = []
    says = paragraph.license.synopsis if paragraph.license else None
    licence = " ".join(licences)
    if len(licences) != 1 or says != DEBIAN_LICENCE.get(licences[0]):
        found.append(f"{name}: {licence}, but {said_by} says {says} for {files}")
    years = holders(paragraph)
    if not notices:
        found.append(f"{name}: no year and holder read from its copyright")
    for year, holder in notices:
        if not any(h == holder and first <= int(year) <= last for first, last, h in years):
            found.append(f"{name}: {year} {holder}, not in the copyright of {files}")
    return found


def main(copyright_path, report_path):
    try:
        with open(copyright_path, encoding="utf-8") as copyright_file:
            debian = Copyright(copyright_file)
    except (Error, ValueError) as error:
        print(f"{copyright_path}: {error}")
        return 1
    unread = [" ".join(p.files) for p in debian.all_files_paragraphs() if holders(p) is None]
    for files in unread:
        print(f"{copyright_path}: the Copyright of {files} is not a year and holder a line")
    if unread:
        return 1
    with open(report_path, encoding="utf-8") as report:
        files = reported_files(report.read())
    if not files:
        print(f"{report_path}: the report names no file")
        return 1
    found = [line for file in files for line in
             disagreements(debian, copyright_path, file["name"], file["licences"],
                           file["notices"])]
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
