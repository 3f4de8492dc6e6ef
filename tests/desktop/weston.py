#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The game on weston, the reference Wayland compositor, nested in an X server of the test's
own (desktop.py plays it). weston draws no title bars for Wayland windows: the close box is the
one Qt draws itself."""
import sys

import desktop


class Weston(desktop.NestedDesktop):
    name = "weston"
    socket = "tumblet-weston"

    def start_compositor(self):
        desktop.need("weston")
        self.spawn(["weston", "--backend=x11-backend.so", "--use-pixman", "--width=1280",
                    "--height=800", "--no-config", "--socket=" + self.socket], self.outer,
                   "weston.log")



if __name__ == "__main__":
    sys.exit(desktop.main(Weston))
