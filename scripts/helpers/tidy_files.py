#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2027 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints the files of the project in SOURCE_DIR that BUILD compiles, and nothing a build
generated, as a regular expression over the paths of its compile commands (what LLVM's runner
of clang-tidy takes); with other builds, only the files that BUILD compiles and they do not
(scripts/style tidy). Prints an empty line where there is no such file.

usage: tidy_files.py SOURCE_DIR BUILD [OTHER_BUILD...]
"""
import json
import os
import re
import sys


def compiled(build, source_dir, builds):
    """Each file of the project that BUILD compiles, by its real path, with its path as the
    runner sees it; none of the folders of BUILDS, where the generated files are."""
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as commands:
        paths = {os.path.normpath(os.path.join(c["directory"], c["file"]))
                 for c in json.load(commands)}
    real = {os.path.realpath(p): p for p in paths}
    return {r: p for r, p in real.items() if r.startswith(source_dir + "/")
            and not any(r.startswith(b + "/") for b in builds)}


def main(source_dir, build, others):
    builds = [os.path.realpath(b) for b in [build] + others]
    ours = compiled(build, source_dir, builds)
    for other in others:
        for real in compiled(other, source_dir, builds):
            ours.pop(real, None)
    print("^(" + "|".join(re.escape(p) for p in sorted(ours.values())) + ")$" if ours else "")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], sys.argv[3:])
