# SPDX-FileCopyrightText: 2026 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
"""The game on weston, the reference Wayland compositor, nested in an X server of the test's
own (scenario.py plays it). weston draws no title bars for Wayland windows: the close box is the
one Qt draws itself. weston's desktop shell places a box like any new window, wherever there is
room, not over its game window: the box is looked for anywhere, on a plain background."""
import os

import desktops
from desktops import SCREEN

# The screen's far corners, where weston's pointer is taken to find it again.
TOP_LEFT = (0, 0)
BOTTOM_RIGHT = (SCREEN[0] - 1, SCREEN[1] - 1)


class Weston(desktops.NestedDesktop):
    name = "weston"
    socket = "tumblet-weston"
    boxes_over_windows = False

    def click(self, x, y):
        """weston's X11 backend moves its pointer by the X pointer's motions, from where its own
        pointer was: the pointer goes to the far corners first, which takes weston's to its top
        left corner, and from there to the place. Then it goes out of the way again."""
        self.point(BOTTOM_RIGHT, TOP_LEFT, (x, y))
        self.x.run("xdotool", "click", "1")
        self.park()

    def point(self, *places):
        for x, y in places:
            self.x.run("xdotool", "mousemove", str(x), str(y))

    def park(self):
        """The pointer in the bottom right corner, where its picture, which holds the colour of
        a box's body, is off the screen."""
        self.point(TOP_LEFT, BOTTOM_RIGHT)

    def start(self):
        super().start()
        self.park()

    def compositor_tools(self):
        return ("weston",)

    def start_compositor(self):
        config = os.path.join(self.work, "weston.ini")
        with open(config, "w") as text:
            text.write("[shell]\nbackground-color=0xff202020\npanel-position=none\n")
        self.spawn(["weston", "--backend=x11-backend.so", "--use-pixman",
                    "--width=%d" % SCREEN[0], "--height=%d" % SCREEN[1], "--config=" + config,
                    "--socket=" + self.socket],
                   self.outer, "weston.log")
