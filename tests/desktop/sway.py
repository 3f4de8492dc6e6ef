# SPDX-FileCopyrightText: 2026 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
"""The game on sway, a wlroots compositor, headless (scenario.py plays it). sway refuses to run
as root: there, it and the game run as an unprivileged uid (nobody's) with a runtime folder of
their own, and no user account is made. That uid may not enter the build folder (a checkout in
root's home, say): its work then lies in a folder of its own under the temporary folder, with a
copy of the game, and only the logs come back to the build folder. sway's tree gives the
windows; grim takes screenshots and wtype types, one wtype kept running as the seat's keyboard
so that no key is lost while a new window binds it."""
import glob
import json
import os
import shutil
import subprocess

import desktops
import harness
from desktops import START_SECONDS, Window, screen_size, which_window
from harness import Failure, Rect, Skip, need, wait_for

UID = 65534


def wtype_key(name):
    """wtype's arguments for a key, held modifiers and all: "alt+q" holds Alt while Q goes down
    and up, as xdotool reads the same name."""
    *modifiers, key = name.split("+")
    return (["wtype"] + [a for m in modifiers for a in ("-M", m)] + ["-k", key] +
            [a for m in modifiers for a in ("-m", m)])


class Sway(desktops.Desktop):
    name = "sway"
    # Each wtype's keyboard joins the seat without a keymap for a moment, which Qt 6.8 warns of.
    test_tools_output = ("qt.qpa.wayland: unknown keymap format: 0",)

    def __init__(self, work, close_window):
        super().__init__(work, close_window)
        self.kept = None  # the build folder's work folder, while the work lies elsewhere
        self.copies = {}

    def start(self):
        need("sway", "swaymsg", "grim", "wtype", "convert",
             *(["setpriv"] if os.getuid() == 0 else []))
        if os.getuid() == 0:
            self.work_where_the_user_can()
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
        self.spawn(self.as_user(["sway", "-c", config]), self.env, "sway.log", cwd=self.work)
        sockets = wait_for(lambda: self.sockets(), "sway's sockets", START_SECONDS)
        self.env.update(WAYLAND_DISPLAY=sockets[0], SWAYSOCK=sockets[1])
        # The kept keyboard presses and lets go a Shift first, so that it has a keymap to hand
        # the seat whenever it is the seat's keyboard again; without one, Qt 6.8 warns of an
        # "unknown keymap format" at every key.
        self.keyboard = self.spawn(self.as_user(["wtype", "-P", "Shift_L", "-p", "Shift_L",
                                                 "-s", "2000000000"]), self.env, "wtype.log",
                                   cwd=self.work)

    def work_where_the_user_can(self):
        """Moves the work into a new folder of the uid's own under /tmp, or skips where the
        uid can neither enter that nor run a program from it."""
        self.kept = self.work
        self.work = harness.folder_apart("tumblet-sway-")
        os.makedirs(os.path.join(self.work, "shots"))
        self.own(self.work)
        self.own(os.path.join(self.work, "shots"))
        enters = subprocess.run(self.as_user(["test", "-w", self.work, "-a", "-x", self.work]),
                                cwd=self.work, check=False).returncode == 0
        if not enters:
            raise Skip("uid %d, which sway needs as root, cannot enter %s"
                       % (UID, os.path.dirname(self.work)))
        if os.statvfs(self.work).f_flag & os.ST_NOEXEC:
            raise Skip("uid %d, which sway needs as root, can reach only %s, where no "
                       "program may run" % (UID, os.path.dirname(self.work)))

    def reachable(self, path):
        if self.kept is None:
            return path
        if path not in self.copies:
            copy = os.path.join(self.work, "reachable", "%d-%s" % (len(self.copies),
                                                                   os.path.basename(path)))
            os.makedirs(os.path.dirname(copy), mode=0o755, exist_ok=True)
            shutil.copy(path, copy)
            os.chmod(copy, 0o755 if os.access(path, os.X_OK) else 0o644)
            self.copies[path] = copy
        return self.copies[path]

    def stop(self):
        super().stop()
        if self.kept is None:
            return
        for log in glob.glob(os.path.join(self.work, "**", "*.log"), recursive=True):
            kept = os.path.join(self.kept, os.path.relpath(log, self.work))
            os.makedirs(os.path.dirname(kept), exist_ok=True)
            shutil.copy(log, kept)
        shutil.rmtree(self.work, ignore_errors=True)
        self.work, self.kept = self.kept, None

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

    def run(self, args):
        """A tool's output, run as sway's uid from the work folder, which it can reach."""
        return harness.run(self.as_user(args), self.env, cwd=self.work)

    def key(self, name):
        self.run(wtype_key(name))

    def screenshot(self):
        shot = self.next_shot()
        self.run(["grim", "-t", "ppm", shot])
        return shot

    def windows(self, program):
        tree = json.loads(self.run(["swaymsg", "-t", "get_tree"]))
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
        self.run(["swaymsg", "[con_id=%d] kill" % window.id])
