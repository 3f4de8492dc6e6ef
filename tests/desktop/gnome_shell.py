# SPDX-FileCopyrightText: 2026 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
"""The game on GNOME Shell itself on Wayland, nested in an X server of the test's own, in a GNOME
session's environment, as under mutter alone (mutter_wayland.py), whose checks it repeats. The
shell asks the system bus for its login manager: a private bus stands in for it, so the test
needs no system service. The shell starts in its overview, which Escape leaves."""
import os

import mutter_wayland
from desktops import screen_size
from harness import Failure, log, wait_pattern

# The longest the shell takes to start, nested, on a busy machine, before it counts as stalled.
SHELL_START_SECONDS = 90


class GnomeShell(mutter_wayland.MutterWayland):
    name = "gnome_shell"
    socket = "tumblet-shell"
    command = ["gnome-shell"]

    def compositor_env(self):
        system_bus = dict(self.outer)
        self.start_session_bus(system_bus, "system-bus.log")
        return dict(self.outer, MUTTER_DEBUG_DUMMY_MODE_SPECS=screen_size(),
                    DBUS_SYSTEM_BUS_ADDRESS=system_bus["DBUS_SESSION_BUS_ADDRESS"])

    def start_compositor(self):
        # On a busy machine the shell's start-up, nested, has been seen to stall for good
        # before its first frame (1 start in about 30): a stalled shell is stopped and started
        # once more.
        for attempt in (1, 2):
            super().start_compositor()
            shell = self.processes[-1]
            try:
                wait_pattern(os.path.join(self.work, "mutter.log"), "GNOME Shell started",
                             "GNOME Shell started", SHELL_START_SECONDS)
                break
            except Failure:
                if attempt == 2:
                    raise
                log("GNOME Shell did not finish starting in %d s: starting it again"
                    % SHELL_START_SECONDS)
                shell.kill()
                shell.wait()
        self.key("Escape")
