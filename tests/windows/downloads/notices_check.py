#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2027 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
"""The notices of a Windows download, checked against what it carries.

  notices_check.py cover FOLDER
      every file in FOLDER (an unpacked zip, an installed game) is named by a "Files:" line of
      its NOTICES.txt, and every file named there is in FOLDER or is the installer's.
  notices_check.py qt FOLDER QT_NOTICES
      every third-party source file that the build of a Qt library in FOLDER read has an
      attribution kept in QT_NOTICES (scripts/windows-libs), and every attribution of the code
      those libraries hold, by what was built and the features configured, has its entry in
      NOTICES.txt: its name, the library, its copyright and its licence's text.
Prints what is wrong and ends with status 1, or says what it checked.
"""
import pathlib
import re
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[3] / "packaging" / "windows"))
import notices  # noqa: E402  (the build's own reading of the kept attributions)

# Files a download may lack: the installer writes its uninstaller, the zip has none.
INSTALLER_ONLY = {"Uninstall.exe"}


def read_notices(folder):
    path = folder / "NOTICES.txt"
    if not path.is_file():
        sys.exit(f"FAILED: {folder} holds no NOTICES.txt")
    return path.read_bytes().decode("utf-8").replace("\r\n", "\n")


def headings(lines):
    """The numbers of the lines that head a section: each is underlined."""
    return {number for number, line in enumerate(lines[:-1])
            if re.fullmatch(r"\d+\. .+", line) and lines[number + 1] == "=" * len(line)}


def named_files(text):
    """Each file a section names on the "Files:" line under its heading -> the sections."""
    named = {}
    lines = text.splitlines()
    for number in headings(lines):
        line = lines[number + 2] if number + 2 < len(lines) else ""
        for name in line.removeprefix("Files: ").split() if line.startswith("Files: ") else []:
            named.setdefault(name, []).append(lines[number])
    return named


def cover(folder):
    named = named_files(read_notices(folder))
    present = sorted(path.relative_to(folder).as_posix()
                     for path in folder.rglob("*") if path.is_file())
    faults = [f"{name} is covered by no notice" for name in present if name not in named]
    faults += [f"NOTICES.txt names {name}, which is not in the folder" for name in named
               if name not in present and name not in INSTALLER_ONLY]
    if faults:
        sys.exit("FAILED: " + "\n  ".join([str(folder)] + faults))
    for name in present:
        print(f"{name}: {'; '.join(named[name])}")
    print(f"passed: each of the {len(present)} files of {folder.name} is covered by a notice")


def qt_libraries(named):
    """The Qt libraries of the download, as it names them, with their paths in Qt's install, the
    modules first in the order they link each other."""
    names = [name for name, titles in named.items() if name.endswith(".dll")
             and any(re.fullmatch(r"\d+\. Qt 6[.\d]*", title) for title in titles)]
    modules = ["Qt6Core.dll", "Qt6Gui.dll", "Qt6Widgets.dll"]
    names.sort(key=lambda name: (modules.index(name) if name in modules else len(modules), name))
    return {(f"plugins/{name}" if "/" in name else f"bin/{name}"): name for name in names}


def entries(text):
    """The entries of the section of Qt's third-party code: heading -> text."""
    found = {}
    current = None
    lines = text.splitlines()
    sections = headings(lines)
    for number, line in enumerate(lines):
        heading = re.fullmatch(rf"{notices.THIRD_PARTY}\.\d+\. (.*)", line)
        if heading:
            current = heading[1]
            found[current] = []
        elif number in sections:
            current = None
        elif current is not None:
            found[current].append(line)
    return {heading: "\n".join(lines) for heading, lines in found.items()}


def entry_of(written, entry):
    version = f" {entry['Version']}" if entry.get("Version") else ""
    return written.get(entry["Name"] + version, "")


def normal(text):
    return " ".join(text.split())


def qt(folder, kept):
    if not (kept / "features.txt").is_file():
        sys.exit(f"FAILED: Qt's notices are not kept in {kept}: scripts/windows-libs keeps them"
                 " (scripts/setup windows runs it)")
    text = read_notices(folder)
    libraries = qt_libraries(named_files(text))
    if not libraries:
        sys.exit("FAILED: NOTICES.txt names no Qt library")
    written = entries(text)
    faults = []
    # What the build read, against the attributions kept: each third-party file has one.
    inputs = notices.library_inputs(kept, list(libraries))
    scopes = [(scope, entry) for entry, _, scope in notices.attributions(kept)]
    seen = set()
    for library, paths in inputs.items():
        # A library's inputs hold those of the libraries it links: the first holds the code.
        for path in paths:
            if "3rdparty/" not in path or path in seen:
                continue
            seen.add(path)
            covering = [entry for scope, entry in scopes if notices.within(path, scope)]
            if not covering:
                faults.append(f"{path}, built into {libraries[library]}, has no attribution")
            elif not any(entry_of(written, entry) for entry in covering):
                names = " or ".join(entry["Name"] for entry in covering)
                faults.append(f"{path}, built into {libraries[library]}: no entry of {names}"
                              " in NOTICES.txt")
    # Each attribution of the code they hold, with its copyright and licence.
    chosen = notices.built_in(kept, list(libraries))
    for entry, folder_of, holders in chosen:
        name = entry["Name"]
        body = entry_of(written, entry)
        if not body:
            faults.append(f"{name}, built into {libraries[holders[0]]}, has no entry")
            continue
        if f"Built into: {libraries[holders[0]]}" not in body:
            faults.append(f"{name}'s entry does not say it is built into {libraries[holders[0]]}")
        for line in notices.copyright_lines(kept, folder_of, entry):
            if line not in body:
                faults.append(f"{name}'s entry lacks its copyright line '{line}'")
        licence = notices.licence_text(kept, folder_of, entry)
        if licence and normal(licence) not in normal(body):
            faults.append(f"{name}'s entry lacks the text of its licence")
    faults = sorted(set(faults))
    if faults:
        sys.exit("FAILED: " + "\n  ".join(["Qt's third-party code:"] + faults))
    print(f"passed: the {len(chosen)} third-party parts of {', '.join(libraries.values())}"
          " each have their entry, and every third-party file their build read is covered")


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "cover":
        cover(pathlib.Path(sys.argv[2]))
    elif len(sys.argv) == 4 and sys.argv[1] == "qt":
        qt(pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3]))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
