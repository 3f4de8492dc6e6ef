# SPDX-License-Identifier: GPL-3.0-or-later
"""The game on sway, a wlroots compositor, headless (scenario.py plays it). sway refuses to run
as root: there, it and the game run as an unprivileged uid (nobody's) with a runtime folder of
their own, and no user account is made. sway's tree gives the windows; grim takes screenshots
and wtype types, one wtype kept running as the seat's keyboard so that no key is lost while a
new window binds it."""
import json
import os

import desktops
from desktops import Window, screen_size, which_window
from harness import Failure, Rect, need, run, wait_for

UID = 65534


class Sway(desktops.Desktop):
    name = "sway"
    # Each wtype's keyboard joins the seat without a keymap for a moment, which Qt 6.8 warns of.
    test_tools_output = ("qt.qpa.wayland: unknown keymap format: 0",)

    def start(self):
        need("sway", "swaymsg", "grim", "wtype", "setpriv", "convert")
        self.make_runtime()
        self.own(self.work)
        self.own(os.path.join(self.work, "shots"))
        self.own(self.runtime)
        config = os.path.join(self.work, "sway.conf")
        with open(config, "w") as text:
            text.write("output HEADLESS-1 resolution %s\n" % screen_size())
        self.env = self.base_env()
        self.env.update(WLR_BACKENDS="headless", WLR_LIBINPUT_NO_DEVICES="1",
                        WLR_RENDERER="pixman")
        self.spawn(self.as_user(["sway", "-c", config]), self.env, "sway.log")
        sockets = wait_for(lambda: self.sockets(), "sway's sockets", 30)
        self.env.update(WAYLAND_DISPLAY=sockets[0], SWAYSOCK=sockets[1])
        # The kept keyboard presses and lets go a Shift first, so that it has a keymap to hand
        # the seat whenever it is the seat's keyboard again; without one, Qt 6.8 warns of an
        # "unknown keymap format" at every key.
        self.keyboard = self.spawn(self.as_user(["wtype", "-P", "Shift_L", "-p", "Shift_L",
                                                 "-s", "2000000000"]), self.env, "wtype.log")

    def sockets(self):
        names = os.listdir(self.runtime)
        wayland = [n for n in names if n.startswith("wayland-") and not n.endswith(".lock")]
        ipc = [os.path.join(self.runtime, n) for n in names if n.startswith("sway-ipc.")]
        return (wayland[0], ipc[0]) if wayland and ipc else None

    def as_user(self, args):
        if os.getuid() != 0:
            return args
        return ["setpriv", "--reuid=%d" % UID, "--regid=%d" % UID, "--clear-groups"] + args

    def own(self, path):
        if os.getuid() == 0:
            os.chown(path, UID, UID)

    def game_env(self):
        return dict(self.env, QT_QPA_PLATFORM="wayland", XDG_SESSION_TYPE="wayland",
                    XDG_CURRENT_DESKTOP="sway")

    def key(self, name):
        run(self.as_user(["wtype", "-k", name]), self.env)

    def screenshot(self):
        shot = self.next_shot()
        run(self.as_user(["grim", "-t", "ppm", shot]), self.env)
        return shot

    def windows(self, program):
        tree = json.loads(run(self.as_user(["swaymsg", "-t", "get_tree"]), self.env))
        found = {}

        def walk(node):
            if node.get("pid") == program.pid and node.get("visible", True):
                outer, inner = node["rect"], node["window_rect"]
                rect = Rect(outer["x"] + inner["x"], outer["y"] + inner["y"],
                            inner["width"], inner["height"])
                found[which_window(node.get("name"))] = Window(rect, node["id"],
                                                               node.get("focused"))
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                walk(child)

        walk(tree)
        return found

    def focused(self, program, which):
        window = self.windows(program).get(which)
        return bool(window and window.focused)

    def request_close(self, program):
        window = self.windows(program).get("game")
        if window is None:
            raise Failure("no game window to close")
        run(self.as_user(["swaymsg", "[con_id=%d] kill" % window.id]), self.env)
