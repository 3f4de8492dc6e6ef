#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2027 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints the compiler of the first command of a compile database, compile_commands.json: the
Windows build's cross compiler, whose headers clang-tidy reads (scripts/style tidy).

usage: first_compiler.py COMPILE_COMMANDS
"""
import json
import shlex
import sys


def main(database):
    with open(database, encoding="utf-8") as commands:
        command = json.load(commands)[0]
    print((command.get("arguments") or shlex.split(command["command"]))[0])


if __name__ == "__main__":
    main(sys.argv[1])
