#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real game on a real desktop's compositor, started headless for the test.

    desktop.py DESKTOP PROGRAM CLOSE_WINDOW WORKDIR

starts the compositor named (and its own X server) and plays the scenario (scenario.py) on it,
TUMBLET_DESKTOP_RUNS times (3 by default), each time with a fresh program, ending by the close
request and by SIGTERM in turn, and then once more, ending by Quit. Windows are found in
the compositor's own tree where it offers one (the X server's under an X11 window manager,
sway's), else in its screenshots by their colours. Where the compositor is not installed, or
cannot start here, the test exits with 77 and says why.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import desktops  # noqa: E402
import gnome_shell  # noqa: E402
import harness  # noqa: E402
import kwin_wayland  # noqa: E402
import mutter_wayland  # noqa: E402
import scenario  # noqa: E402
import sway  # noqa: E402
import weston  # noqa: E402
import wlroots  # noqa: E402

# The desktops on Wayland, by the test's name for each; the window managers on X11 are
# desktops.X11Desktop's table.
WAYLAND = {desktop.name: desktop for desktop in (mutter_wayland.MutterWayland,
                                                 gnome_shell.GnomeShell,
                                                 kwin_wayland.KWinWayland, sway.Sway,
                                                 weston.Weston, wlroots.Wayfire,
                                                 wlroots.Labwc)}
NAMES = list(desktops.X11Desktop.WINDOW_MANAGERS) + list(WAYLAND)


def desktop_named(name, work, close_window):
    if name in WAYLAND:
        return WAYLAND[name](work, close_window)
    return desktops.X11Desktop(name, work, close_window)


def main():
    if len(sys.argv) != 5 or sys.argv[1] not in NAMES:
        print("usage: %s %s PROGRAM CLOSE_WINDOW WORKDIR" % (sys.argv[0], "|".join(NAMES)),
              file=sys.stderr)
        return 2
    name = sys.argv[1]
    program, close_window, work = (os.path.abspath(a) for a in sys.argv[2:])
    runs = int(os.environ.get("TUMBLET_DESKTOP_RUNS", "3"))
    harness.clear_folder(work)
    os.makedirs(os.path.join(work, "shots"))
    desktop = desktop_named(name, work, close_window)

    def test():
        try:
            desktop.start()
            for number in range(1, runs + 1):
                ending = "close" if number % 2 else "sigterm"
                harness.log("%s: run %d of %d, ending by %s" % (name, number, runs, ending))
                scenario.play(desktop, program, os.path.join(desktop.work, "run%d" % number),
                              ending)
            harness.log("%s: a last run, ending by Quit" % name)
            scenario.play(desktop, program, os.path.join(desktop.work, "quit"), "quit")
        finally:
            desktop.stop()
        harness.log("%s: %d runs" % (name, runs))

    return harness.main(test, name, desktop.logs)


if __name__ == "__main__":
    sys.exit(main())
