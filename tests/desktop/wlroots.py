# SPDX-FileCopyrightText: 2027 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
"""The game on two more compositors built on wlroots, as sway is, each headless with its own
default settings (scenario.py plays it): wayfire, and labwc (Debian 13 on). Neither offers a
tree the test can read: windows are found in grim's screenshots by their colours, wtype types,
and the close request is the compositor's own key for closing the window that holds the focus
(Alt+F4 by both defaults), which under a box is the box's."""
import glob
import os
import shutil

import desktops
import harness
import sway
from desktops import START_SECONDS, screen_size
from harness import Skip, need, wait_for


class HeadlessWlroots(desktops.Desktop):
    """A wlroots compositor on its headless backend, started as the test's own user."""

    # The compositor's command, and the settings written before it starts.
    command = ()
    # Where a compositor places a box is its own choice: the box is looked for anywhere.
    boxes_over_windows = False
    # Each wtype's keyboard joins the seat without a keymap for a moment, which Qt 6.8 warns of.
    test_tools_output = ("qt.qpa.wayland: unknown keymap format: 0",)
    renderer = "pixman"

    def start(self):
        need(self.command[0], "grim", "wtype", "convert")
        self.make_runtime()
        self.env = self.base_env()
        self.env.update(WLR_BACKENDS="headless", WLR_LIBINPUT_NO_DEVICES="1")
        if self.renderer:
            self.env["WLR_RENDERER"] = self.renderer
        self.write_settings()
        compositor = self.spawn(list(self.command), self.env, self.name + ".log",
                                cwd=self.work)

        def socket():
            self.expect_running(compositor, "making its Wayland socket")
            names = [n for n in os.listdir(self.runtime)
                     if n.startswith("wayland-") and not n.endswith(".lock")]
            return names[0] if names else None

        self.env["WAYLAND_DISPLAY"] = wait_for(socket, self.name + "'s Wayland socket",
                                               START_SECONDS)
        # As under sway, one wtype kept running holds a keymap for the seat.
        self.spawn(["wtype", "-P", "Shift_L", "-p", "Shift_L", "-s", "2000000000"], self.env,
                   "wtype.log", cwd=self.work)

    def write_settings(self):
        pass

    def game_env(self):
        return dict(self.env, QT_QPA_PLATFORM="wayland", XDG_SESSION_TYPE="wayland",
                    XDG_CURRENT_DESKTOP=self.desktop_name)

    def run(self, args):
        return harness.run(args, self.env, cwd=self.work)

    def key(self, name):
        self.run(sway.wtype_key(name))

    def screenshot(self):
        shot = self.next_shot()
        self.run(["grim", "-t", "ppm", shot])
        return shot

    def closes_under_box(self, program):
        return False  # the close key acts on the box, which holds the focus

    def request_close(self, program):
        self.key("alt+F4")


class Wayfire(HeadlessWlroots):
    name = "wayfire"
    desktop_name = "wayfire"
    command = ("wayfire",)
    # wayfire draws with OpenGL ES only, which needs a DRM render node.
    renderer = None

    def start(self):
        need("wayfire")
        if not glob.glob("/dev/dri/renderD*"):
            raise Skip("wayfire draws only with OpenGL ES, through a DRM render node, and this "
                       "machine has none (/dev/dri/renderD*)")
        super().start()

    def write_settings(self):
        # wayfire takes every setting the file leaves out from its own defaults.
        os.makedirs(self.env["XDG_CONFIG_HOME"], exist_ok=True)
        with open(os.path.join(self.env["XDG_CONFIG_HOME"], "wayfire.ini"), "w") as text:
            text.write("[output:HEADLESS-1]\nmode = %s\n" % screen_size())


class Labwc(HeadlessWlroots):
    """labwc with no settings of the test's: its default key bindings and theme."""
    name = "labwc"
    desktop_name = "labwc:wlroots"
    command = ("labwc",)

    def start(self):
        if shutil.which("labwc") is None:
            raise Skip("not installed: labwc (Debian has it from Debian 13 on, where scripts/setup "
                       "test installs it)")
        super().start()
