#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The game under openbox, on an X server of the test's own (desktop.py plays it)."""
import sys

import desktop


class Openbox(desktop.X11Desktop):
    name = "openbox"
    wm = ["openbox", "--sm-disable"]



if __name__ == "__main__":
    sys.exit(desktop.main(Openbox))
