# SPDX-FileCopyrightText: 2026 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
"""The game on GNOME's compositor on Wayland, nested in an X server of the test's own, in a
GNOME session's own environment: the desktop and session type named, Wayland and XWayland both
offered, no QT_QPA_PLATFORM, so that the game chooses its platform as it does on GNOME. Besides
the common scenario (scenario.py), the titles of both windows must show whole."""
import glob
import os

import desktops
from desktops import START_SECONDS, screen_size
from harness import wait_pattern


class MutterWayland(desktops.NestedDesktop):
    name = "mutter_wayland"
    socket = "tumblet-mutter"
    command = ["mutter"]
    check_titles = True

    def compositor_tools(self):
        return (self.command[0], "Xwayland")

    def start_compositor(self):
        env = self.compositor_env()
        self.spawn(self.command + ["--nested", "--wayland", "--wayland-display", self.socket],
                   env, "mutter.log")
        found = wait_pattern(os.path.join(self.work, "mutter.log"),
                             r"Using public X11 display (:\d+)", "mutter's XWayland display",
                             START_SECONDS)
        self.xwayland = found.group(1)

    def compositor_env(self):
        return dict(self.outer, MUTTER_DEBUG_DUMMY_MODE_SPECS=screen_size())

    def closes_under_box(self, program):
        # The window under a box can be asked to close from outside only through XWayland:
        # natively, mutter's close key acts on the box, which holds the focus, and the title
        # bar is Qt's own (Qt 6.8 shows no close box in it without the desktop's settings).
        return self.inner_x_window(program) is not None

    def close_native(self, program):
        """mutter's own key for closing the window that holds the focus."""
        self.key("alt+F4")

    def game_env(self):
        env = super().game_env()
        del env["QT_QPA_PLATFORM"]
        auth = glob.glob(os.path.join(self.runtime, ".mutter-Xwaylandauth.*"))
        env.update(DISPLAY=self.xwayland, XDG_CURRENT_DESKTOP="GNOME",
                   XDG_SESSION_DESKTOP="gnome")
        if auth:
            env["XAUTHORITY"] = auth[0]
        return env
