#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The game under GNOME's window manager for X11, on an X server of the test's own
(desktop.py plays it)."""
import sys

sys.dont_write_bytecode = True  # nothing written beside the sources
import desktop  # noqa: E402


class MutterX11(desktop.X11Desktop):
    name = "mutter_x11"
    wm = ["mutter", "--replace", "--x11"]


if __name__ == "__main__":
    sys.exit(desktop.main(MutterX11))
