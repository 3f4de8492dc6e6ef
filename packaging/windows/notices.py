#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2027 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes NOTICES.txt of the Windows downloads, at build time, from what the build carries.

Each section names the files of the download it covers on a line "Files: NAME...", the licence
they come under and where their source is. Qt's third-party code is read from what
scripts/windows-libs kept beside the Qt it built (its notices/ folder): the qt_attribution.json
files of its source, the features it was configured with, and for each of its libraries the
source files its build read. tests/windows/downloads/notices_check.py reads the same.
"""
import argparse
import json
import pathlib
import subprocess
import sys

# The modules whose code a Qt library holds, by the QDocModule of an attribution.
MODULE_LIBRARIES = {"qtcore": "bin/Qt6Core.dll", "qtgui": "bin/Qt6Gui.dll",
                    "qtwidgets": "bin/Qt6Widgets.dll"}
# Code a library takes in by #include, which its build's list of source files cannot show, is
# counted in unless the features configured, or Windows, rule it out here. Platforms other than
# Windows are never built.
ELSEWHERE = False
# The number of the section of Qt's third-party code.
THIRD_PARTY = 4


def rules(on):
    return {
        "forkfd": ELSEWHERE, "pixman": on("neon"), "xcb-xinput": on("xcb"),
        "android-native-style": ELSEWHERE, "android-gradle-wrapper": ELSEWHERE,
        "vera_font": ELSEWHERE, "dejayvu": ELSEWHERE, "cocoa-platform-plugin": ELSEWHERE,
        "qeventdispatcher_cf": ELSEWHERE,
        "libjpeg": on("jpeg") and not on("system-jpeg"), "aglfn": on("pdf"),
        "opengl-headers": on("opengl"), "opengl-es2-headers": on("opengl"),
        "blake2": not on("system-libb2"), "easing": on("easingcurve"),
        "tinycbor": on("cborstreamreader") or on("cborstreamwriter"),
        "pcre2-sljit": on("regularexpression") and not on("system-pcre2"),
    }


def read_json(path):
    data = json.loads(path.read_text(encoding="utf-8"), strict=False)
    return data if isinstance(data, list) else [data]


def attributions(kept):
    """Every attribution of the source: (entry, its folder relative to the source, its scope)."""
    root = kept / "attributions"
    for path in sorted(root.rglob("qt_attribution.json")):
        folder = path.parent.relative_to(root).as_posix()
        for entry in read_json(path):
            scope = folder + ("/" + entry["Path"] if "Path" in entry else "")
            yield entry, folder, scope


def library_inputs(kept, libraries):
    return {library: (kept / "inputs" / (library + ".txt")).read_text().split()
            for library in libraries}


def within(path, scope):
    return path == scope or path.startswith(scope + "/")


def features(kept):
    marks = {}
    for line in (kept / "features.txt").read_text().split():
        marks[line[1:]] = line[0] == "+"
    # A feature the install names neither way counts as on: an entry too many, never too few.
    return lambda name: marks.get(name, True)


def built_in(kept, libraries):
    """The attributions of the code the libraries hold: [(entry, folder, [library...])]."""
    inputs = library_inputs(kept, libraries)
    on = features(kept)
    rule, on_vulkan = rules(on), on("vulkan")
    chosen = []
    for entry, folder, scope in attributions(kept):
        # A library's inputs hold those of the libraries it links: the first holds the code.
        holders = [library for library in libraries
                   if any(within(path, scope) for path in inputs[library])][:1]
        module_library = MODULE_LIBRARIES.get(entry.get("QDocModule", ""))
        built_by_build = folder.split("/")[0] in ("cmake", "tests")
        identity = entry.get("Id", "")
        # Every Vulkan attribution (the allocator, the registry's headers) goes with Vulkan.
        vulkan = identity.lower().startswith("vulkan")
        wanted = rule.get(identity, True) and (on_vulkan or not vulkan)
        if not holders and module_library in libraries and not built_by_build and wanted:
            holders = [module_library]
        if holders:
            chosen.append((entry, folder, holders))
    return chosen


def query(package, fields):
    return subprocess.run(["dpkg-query", "-W", f"-f={fields}", package],
                          capture_output=True, text=True, check=True).stdout


def package_of(path):
    """The Debian package that installed the file, and its source package and version."""
    real = str(pathlib.Path(path).resolve())
    line = subprocess.run(["dpkg-query", "-S", real], capture_output=True, text=True,
                          check=True).stdout.splitlines()[0]
    package = line.split(":")[0]
    return package, query(package, "${source:Package} ${source:Version}")


def source_link(source):
    return f"https://sources.debian.org/src/{source.replace(' ', '/')}/"


def section(title, files, body):
    line = "=" * len(title)
    return f"{title}\n{line}\nFiles: {' '.join(files)}\n\n{body.strip()}\n"


def game_section(args):
    return section(f"{args.name} {args.version}", ["tumblet.exe", "README.txt", "NOTICES.txt"], f"""
{args.name} (tumblet.exe) is free software: you can redistribute it and/or
modify it under the terms of the GNU General Public License as published by
the Free Software Foundation, either version 3 of the License, or (at your
option) any later version (GPL-3.0-or-later). Its text is in LICENSE.txt.
It comes with no warranty.

Its source: tumblet-{args.version}.tar.xz, beside this download in the
release, and {args.home}source/ .
Copyright 2027 Mire-Knights.
""")


def licence_texts_section():
    return section("The licences' texts", ["LICENSE.txt", "LICENSE.LGPL.txt"], """
LICENSE.txt holds the GNU General Public License, version 3, and
LICENSE.LGPL.txt the GNU Lesser General Public License, version 3, which adds
its permissions to the text of LICENSE.txt. Copyright (C) 2007 Free Software
Foundation, Inc. <https://fsf.org/>: everyone is permitted to copy and
distribute verbatim copies of these documents, but changing them is not
allowed.
""")


def qt_section(args, qt_files, chosen):
    modules = ", ".join(name.removesuffix(".dll") for name in qt_files)
    return section(f"Qt {args.qt_version}", list(qt_files) + ["tumblet.exe"], f"""
This program uses Qt {args.qt_version} under the GNU Lesser General Public
License, version 3 (LGPL-3.0): its text is in LICENSE.LGPL.txt, with the GNU
General Public License it builds on in LICENSE.txt. Qt is Copyright (C) The
Qt Company Ltd. and other contributors.

The Qt libraries and plugins here: {modules}.

Their complete corresponding source is in the folder sources/ of the release
this download belongs to: Debian's source package qt6-base {args.qt_debian_version}
(qt6-base_{args.qt_debian_version}.dsc and its tarballs) and the file
qt6-base-windows-build.txt, which gives the cross compiler and every option
Qt was configured and built with.

To run the game on another Qt, build Qt 6 for 64-bit Windows with the same
compiler (MinGW-w64, g++ with the posix thread model, the same C++ library)
and replace these DLLs, keeping their names and folders, with the same
libraries of that Qt: any Qt 6 of the same major version and ABI serves.

tumblet.exe holds Qt's entry point for Windows programs (qtentrypoint_win.cpp,
of the library Qt6EntryPoint), Copyright (C) 2019 The Qt Company Ltd., under
the BSD 3-Clause License:

{qt_licence(args.qt_notices, "BSD-3-Clause")}

Qt holds third-party code of its own, listed in the next section with its
copyright and licence.
""")


def qt_licence(kept, name):
    return (kept / "attributions" / "LICENSES" / f"{name}.txt").read_text(encoding="utf-8").strip()


def licence_text(kept, folder, entry):
    names = entry.get("LicenseFile", entry.get("LicenseFiles", []))
    texts = []
    for name in [names] if isinstance(names, str) else names:
        path = kept / "attributions" / folder / name
        path = path.resolve()
        if not path.is_file():
            sys.exit(f"notices.py: {path}, which {folder}/qt_attribution.json names, is missing")
        texts.append(path.read_text(encoding="utf-8", errors="replace").strip())
    return "\n\n".join(texts)


def copyright_lines(kept, folder, entry):
    """An attribution's copyright lines: its Copyright, a text or (as newer Qt writes it) a list
    of lines, or else the file its CopyrightFile names."""
    written = entry.get("Copyright", "")
    lines = written if isinstance(written, list) else written.splitlines()
    if not lines and entry.get("CopyrightFile"):
        path = (kept / "attributions" / folder / entry["CopyrightFile"]).resolve()
        if not path.is_file():
            sys.exit(f"notices.py: {path}, which {folder}/qt_attribution.json names, is missing")
        lines = path.read_text(encoding="utf-8", errors="replace").splitlines()
    return [line.strip() for line in lines if line.strip()]


def third_party_section(kept, chosen, names):
    entries = []
    for number, (entry, folder, holders) in enumerate(chosen, 1):
        version = f" {entry['Version']}" if entry.get("Version") else ""
        within_files = " ".join(names[holder] for holder in holders)
        copyright = "\n".join(copyright_lines(kept, folder, entry))
        text = licence_text(kept, folder, entry)
        entries.append(f"{THIRD_PARTY}.{number}. {entry['Name']}{version}\n"
                       f"Built into: {within_files}\n"
                       f"Licence: {entry.get('License', '')}"
                       f"{' (' + entry['LicenseId'] + ')' if entry.get('LicenseId') else ''}\n"
                       + (f"Home: {entry['Homepage']}\n" if entry.get("Homepage") else "")
                       + f"Copyright: {copyright}\n"
                       + (f"\n{text}\n" if text else ""))
    qt_names = sorted({names[holder] for _, _, holders in chosen for holder in holders})
    return section("Third-party code built into Qt", qt_names,
                   "The code Qt's libraries here hold from others, as Qt's source names it,"
                   " each with its copyright and licence.\n\n" + "\n".join(entries))


def copyright_file(package):
    return pathlib.Path("/usr/share/doc", package, "copyright").read_text(encoding="utf-8")


def gcc_section(files):
    package, source = package_of(files[0])
    # The package builds GCC from the source of Debian's own GCC, which it names.
    built_using = query(package, "${Built-Using}").replace(" (= ", " ").rstrip(")")
    gcc_source = built_using or source
    text = copyright_file(package)
    start = text.find("GCC RUNTIME LIBRARY EXCEPTION")
    end = text.find("requirements of the license of GCC.", start)
    if start < 0 or end < 0:
        sys.exit(f"notices.py: no GCC Runtime Library Exception in {package}'s copyright file")
    exception = text[start:end + len("requirements of the license of GCC.")]
    names = [pathlib.Path(f).name for f in files]
    return section("The GCC runtime: libstdc++ and libgcc", names, f"""
libstdc++-6.dll and libgcc_s_seh-1.dll are GCC's run-time libraries, as Debian
builds them for MinGW-w64 (the package {package}, of the
source package {source}). They are under the GNU General Public License,
version 3 or later (LICENSE.txt), with the GCC Runtime Library Exception,
version 3.1, whose text follows. Copyright (C) Free Software Foundation, Inc.
Their source: Debian's source package {source}
({source_link(source)}), which builds the GCC of Debian's source package
{gcc_source} ({source_link(gcc_source)}).

{exception}
""")


def mingw_section(files, executables):
    package, source = package_of(files[0])
    names = [pathlib.Path(f).name for f in files]
    return section("MinGW-w64: winpthreads and the C run time", names + executables, f"""
{', '.join(names)} is MinGW-w64's POSIX threads library (winpthreads), and
every program and library here holds MinGW-w64's start-up code. Both come
from Debian's package {package} (source package {source},
{source_link(source)}), whose copyright
file follows as Debian ships it.

{copyright_file(package)}
""")


def translations_section(catalogues):
    package, source = package_of(catalogues[0])
    names = " ".join(pathlib.Path(c).name for c in catalogues)
    return section("Qt's translations", ["tumblet.exe"], f"""
tumblet.exe carries Qt's own translations of its texts ({names}),
from Debian's package {package} (source package {source},
{source_link(source)};
it is in the release's sources/ folder too).
Their licence, as Debian's copyright file gives it:

{copyright_file(package)}
""")


def package_of_nsis():
    return query("nsis", "${source:Package} ${source:Version}")


def nsis_section():
    return section("NSIS, the installer", ["Uninstall.exe"], f"""
The installer and the Uninstall.exe it writes are made by NSIS, whose code
they hold (Debian's package nsis, source package {package_of_nsis()}). Its
licence, as Debian's copyright file gives it:

{copyright_file("nsis")}
""")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--output", required=True)
    parser.add_argument("--name", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--home", required=True)
    parser.add_argument("--qt-notices", required=True, type=pathlib.Path)
    parser.add_argument("--qt-version", required=True)
    parser.add_argument("--qt-library", action="append", default=[],
                        help="NAME=PATH: a Qt library as the download names it, and its path in"
                             " Qt's install")
    parser.add_argument("--gcc", action="append", default=[], help="a GCC run-time library")
    parser.add_argument("--mingw", action="append", default=[], help="a MinGW-w64 library")
    parser.add_argument("--qt-catalogue", action="append", default=[])
    args = parser.parse_args()

    kept = args.qt_notices
    if not (kept / "features.txt").is_file():
        sys.exit(f"notices.py: Qt's kept notices are missing in {kept}: run scripts/windows-libs,"
                 " which keeps them beside the Qt it built")
    dsc = sorted((kept.parent / "sources").glob("qt6-base_*.dsc"))
    args.qt_debian_version = dsc[0].name.removeprefix("qt6-base_").removesuffix(".dsc")
    names = dict(reversed(pair.split("=", 1)) for pair in args.qt_library)
    chosen = built_in(kept, list(names))
    qt_files = list(names.values())
    sections = [game_section(args), licence_texts_section(), qt_section(args, qt_files, chosen),
                third_party_section(kept, chosen, names), gcc_section(args.gcc),
                mingw_section(args.mingw, ["tumblet.exe"] + qt_files),
                translations_section(args.qt_catalogue), nsis_section()]
    titles = [text.splitlines()[0] for text in sections]
    third = [f"     {THIRD_PARTY}.{n}. {entry['Name']}"
             for n, (entry, _, _) in enumerate(chosen, 1)]
    contents = [f"  {n}. {title}" for n, title in enumerate(titles, 1)]
    contents[THIRD_PARTY - 1:THIRD_PARTY] = [contents[THIRD_PARTY - 1]] + third
    head = (f"{args.name} {args.version} for Windows: notices\n\n"
            "What this folder holds, each component under its own licence: the game, the Qt\n"
            "libraries it runs on with the code built into them, the compiler's run time\n"
            "and the installer's. Each section names the files it covers.\n\n"
            "Contents\n" + "\n".join(contents) + "\n")
    numbered = [f"{n}. {text}" for n, text in enumerate(sections, 1)]
    numbered = [text.replace("\n" + "=" * (len(t)), "\n" + "=" * (len(t) + len(str(n)) + 2), 1)
                for n, (text, t) in enumerate(zip(numbered, titles), 1)]
    text = "\n\n".join([head] + numbered)
    pathlib.Path(args.output).write_text(text.replace("\n", "\r\n"), encoding="utf-8")


if __name__ == "__main__":
    main()
