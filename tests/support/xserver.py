# SPDX-FileCopyrightText: 2026 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
"""The servers a Python test of the real program starts for itself (an X server on a free
display, a D-Bus session bus), and the X calls the tests make on a display: windows by title or
by program, their places, keys, clicks, pictures and the close box (xclients/close_window)."""
import os
import re
import subprocess
import tempfile

from harness import RUNTIME_MOST, XCLIENTS, Rect, need, read_line, run

XVFB_SERVER = os.path.join(XCLIENTS, "xvfb_server.sh")


def start_xvfb(size, log):
    """An X server of ours (xclients/xvfb_server.sh) of the screen SIZE, on a display it picks
    itself, its messages into the open file LOG; returns the server and its DISPLAY."""
    need("Xvfb")
    read_end, write_end = os.pipe()
    server = subprocess.Popen([XVFB_SERVER, str(write_end), "%dx%d" % size],
                              pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=log)
    os.close(write_end)
    return server, ":" + read_line(read_end, "Xvfb")


def start_session_bus(env, log, folder=None):
    """A D-Bus session bus of the test's own, as desktops expect one, its messages into the
    open file LOG; returns the bus and sets its address in ENV. Its socket lies in FOLDER where
    one is given, else in the temporary folder (the build folder's, under ctest), or in /tmp
    where that lies too deep for a socket; a bus that is killed leaves it behind there."""
    need("dbus-daemon")
    if folder is None:
        folder = tempfile.gettempdir()
        if len(os.fsencode(folder)) > RUNTIME_MOST:
            folder = "/tmp"
    read_end, write_end = os.pipe()
    bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                            "--print-address=%d" % write_end, "--address=unix:dir=" + folder],
                           env=env, pass_fds=(write_end,),
                           stdout=log, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
    os.close(write_end)
    env["DBUS_SESSION_BUS_ADDRESS"] = read_line(read_end, "the session bus")
    return bus


class XDisplay:
    """The X calls of the tests on one display (the DISPLAY of ENV), through xdotool, xwininfo,
    ImageMagick's import and close_window."""

    TOOLS = ("xdotool", "xwininfo", "import")

    def __init__(self, env, close_window):
        self.env = env
        self.close_window = close_window

    def run(self, *args, check=True):
        return run(list(args), self.env, check=check).decode()

    def windows(self, title=None, pid=None):
        """The visible windows with exactly this title, or of this program."""
        args = ["xdotool", "search", "--onlyvisible"]
        if pid is not None:
            args += ["--pid", str(pid)]
        if title is not None:
            args += ["--name", "^%s$" % title]  # the titles hold no pattern's characters
        # xdotool fails where it finds nothing.
        return [int(w) for w in self.run(*args, check=False).split()]

    def title(self, window):
        return self.run("xdotool", "getwindowname", str(window), check=False).strip()

    def rect(self, window):
        """Where a visible window lies on the screen, or None while it does not show."""
        info = self.run("xwininfo", "-id", str(window), check=False)
        numbers = dict(re.findall(r"(Absolute upper-left [XY]|Width|Height):\s+(-?\d+)", info))
        if len(numbers) != 4 or "IsViewable" not in info:
            return None
        return Rect(*(int(numbers[k]) for k in ("Absolute upper-left X",
                                                "Absolute upper-left Y", "Width", "Height")))

    def allowed_actions(self, window):
        """What the window manager lets the user do with a window (CLOSE, MINIMIZE, ...), where
        it lists that (_NET_WM_ALLOWED_ACTIONS); else None."""
        listed = self.run("xprop", "-id", str(window), "_NET_WM_ALLOWED_ACTIONS", check=False)
        return set(re.findall(r"_NET_WM_ACTION_(\w+)", listed)) if " = " in listed else None

    def focus(self):
        return self.run("xdotool", "getwindowfocus", check=False).strip()

    def key(self, *names, check=True, delay=None):
        self.run("xdotool", "key", *(["--delay", str(delay)] if delay is not None else []),
                 *names, check=check)

    def click(self, x, y, check=True):
        self.run("xdotool", "mousemove", "--sync", str(x), str(y), "click", "1", check=check)

    def close(self, window, check=True):
        """What a window manager sends when a window's close box is clicked: WM_DELETE_WINDOW."""
        run([self.close_window, str(window)], self.env, check=check)

    def picture(self, path, window="root"):
        """A picture of a window (or the whole screen) into a file."""
        run(["import", "-window", str(window), path], self.env)
        return path

    def pixels(self, window):
        """A window's pixels, to tell whether anything on it moves; empty where it is gone."""
        return run(["import", "-window", str(window), "rgb:-"], self.env, check=False)
