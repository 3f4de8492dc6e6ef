# SPDX-License-Identifier: GPL-3.0-or-later
"""What the Python tests of the real program share: an X server of their own on a free display,
and the one line a server started beside them writes to a pipe (its display, its address)."""
import os
import subprocess


class Failure(Exception):
    """A step of a test that did not happen; the message says which."""


def read_line(read_end, what):
    """The first line written to the pipe READ_END, which is then closed; WHAT names the writer
    in the failure should it end first."""
    line = b""
    while not line.endswith(b"\n"):
        chunk = os.read(read_end, 256)
        if not chunk:
            raise Failure(what + " did not start")
        line += chunk
    os.close(read_end)
    return line.decode().strip()


def start_xvfb(size, stderr=subprocess.DEVNULL):
    """Xvfb on a display it picks itself, without resets; returns the server and its DISPLAY."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                               size + "x24", "-nolisten", "tcp", "-noreset"],
                              pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=stderr)
    os.close(write_end)
    return server, ":" + read_line(read_end, "Xvfb")
