#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2027 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints the build folder of a configure preset, as CMakePresets.json in the current folder
names it (scripts/style).

usage: preset_folder.py PRESET
"""
import json
import os
import sys


def main(name):
    with open("CMakePresets.json", encoding="utf-8") as presets:
        preset = next(p for p in json.load(presets)["configurePresets"] if p["name"] == name)
    print(preset["binaryDir"].replace("${sourceDir}", os.getcwd()))


if __name__ == "__main__":
    main(sys.argv[1])
