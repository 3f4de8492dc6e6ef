#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The game under KDE's window manager for X11, on an X server of the test's own (desktop.py
plays it)."""
import sys

sys.dont_write_bytecode = True  # nothing written beside the sources
import desktop  # noqa: E402


class KWinX11(desktop.X11Desktop):
    name = "kwin_x11"
    wm = ["kwin_x11", "--replace"]


if __name__ == "__main__":
    sys.exit(desktop.main(KWinX11))
