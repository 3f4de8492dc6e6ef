#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The game on weston, the reference Wayland compositor, nested in an X server of the test's
own (desktop.py plays it). weston draws no title bars for Wayland windows: the close box is the
one Qt draws itself. weston's desktop shell places a box like any new window, wherever there is
room, not over its game window: the box is looked for anywhere, on a plain background."""
import os
import sys

sys.dont_write_bytecode = True  # nothing written beside the sources
import desktop  # noqa: E402


class Weston(desktop.NestedDesktop):
    name = "weston"
    socket = "tumblet-weston"
    boxes_over_windows = False

    def click(self, x, y):
        """weston's X11 backend moves its pointer by the X pointer's motions, from where its own
        pointer was: the pointer goes to the far corners first, which takes weston's to its top
        left corner, and from there to the place. Then it goes out of the way again."""
        self.point((1279, 799), (0, 0), (x, y))
        desktop.run(["xdotool", "click", "1"], self.outer)
        self.park()

    def point(self, *places):
        for x, y in places:
            desktop.run(["xdotool", "mousemove", str(x), str(y)], self.outer)

    def park(self):
        """The pointer in the bottom right corner, where its picture, which holds the colour of
        a box's body, is off the screen."""
        self.point((0, 0), (1279, 799))

    def start(self):
        super().start()
        self.park()

    def start_compositor(self):
        desktop.need("weston")
        config = os.path.join(self.work, "weston.ini")
        with open(config, "w") as text:
            text.write("[shell]\nbackground-color=0xff202020\npanel-position=none\n")
        self.spawn(["weston", "--backend=x11-backend.so", "--use-pixman", "--width=1280",
                    "--height=800", "--config=" + config, "--socket=" + self.socket],
                   self.outer, "weston.log")


if __name__ == "__main__":
    sys.exit(desktop.main(Weston))
