#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The game under openbox, on an X server of the test's own (desktop.py plays it)."""
import sys

sys.dont_write_bytecode = True  # nothing written beside the sources
import desktop  # noqa: E402


class Openbox(desktop.X11Desktop):
    name = "openbox"
    wm = ["openbox", "--sm-disable"]


if __name__ == "__main__":
    sys.exit(desktop.main(Openbox))
