# SPDX-FileCopyrightText: 2026 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
"""The game on KDE's compositor on Wayland, nested in an X server of the test's own
(scenario.py plays it). Debian's kwin_wayland carries a file capability, which a container may
not grant: a copy without it, in the test's folder, runs instead. KWin's scripting asks the
game window to close, as its title bar's close box does (KWin 6 lists windows by windowList(),
KWin 5 by clientList())."""
import os
import shutil

import desktops
from desktops import SCREEN
from harness import GAME_TITLE, run

CLOSE_SCRIPT = """
var windows = workspace.windowList ? workspace.windowList() : workspace.clientList();
for (var i = 0; i < windows.length; i++)
    if (windows[i].caption == "%s" && windows[i].pid == %d)
        windows[i].closeWindow();
"""


class KWinWayland(desktops.NestedDesktop):
    name = "kwin_wayland"
    socket = "tumblet-kwin"

    def compositor_tools(self):
        return ("kwin_wayland", "dbus-send")

    def start_compositor(self):
        kwin = os.path.join(self.work, "kwin_wayland")
        shutil.copy(shutil.which("kwin_wayland"), kwin)  # without its file capability
        self.spawn([kwin, "--x11-display", self.outer["DISPLAY"], "--socket", self.socket,
                    "--width", str(SCREEN[0]), "--height", str(SCREEN[1])], self.outer,
                   "kwin.log")
        self.scripts = 0

    def dbus(self, path, method, *args):
        return run(["dbus-send", "--session", "--print-reply=literal", "--dest=org.kde.KWin",
                    path, method] + list(args), self.outer)

    def close_native(self, program):
        self.scripts += 1
        script = os.path.join(self.work, "close%d.js" % self.scripts)
        with open(script, "w") as text:
            text.write(CLOSE_SCRIPT % (GAME_TITLE, program.pid))
        self.dbus("/Scripting", "org.kde.kwin.Scripting.loadScript", "string:" + script,
                  "string:tumblet-close-%d" % self.scripts)
        self.dbus("/Scripting", "org.kde.kwin.Scripting.start")
