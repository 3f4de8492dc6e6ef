#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2027 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
"""A desktop installed only in part skips its test, naming what is missing:

    partly_installed.py DESKTOP_PY PROGRAM CLOSE_WINDOW WORKDIR

runs desktop.py on MATE's window manager, the real one, found first on PATH through a wrapper
that gives it the machine's settings schemas but those of MATE's interface, as a machine has
them where marco is installed without the rest of MATE. The desktop test must skip (77) and name
the schema; failing there would make a machine's partial install look like a fault of the game.
"""
import glob
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import harness  # noqa: E402
from harness import Failure  # noqa: E402

WINDOW_MANAGER = "marco"
LEFT_OUT = "org.mate.interface"
SCHEMAS = "/usr/share/glib-2.0/schemas"
WRAPPER = """#!/bin/sh
XDG_DATA_DIRS=%s exec %s "$@"
"""
END_SECONDS = 120


def schemas_without(left_out, data):
    """A data folder whose compiled settings schemas are the machine's, LEFT_OUT's excepted."""
    folder = os.path.join(data, "glib-2.0", "schemas")
    os.makedirs(folder)
    for source in glob.glob(os.path.join(SCHEMAS, "*.xml")):
        if not os.path.basename(source).startswith(left_out + "."):
            shutil.copy(source, folder)
    harness.run(["glib-compile-schemas", folder])
    return data


def main():
    desktop_py, program, close_window, work = harness.path_arguments(
        "DESKTOP_PY", "PROGRAM", "CLOSE_WINDOW", "WORKDIR")
    harness.clear_folder(work)

    def test():
        harness.need(WINDOW_MANAGER, "glib-compile-schemas")
        if not glob.glob(os.path.join(SCHEMAS, LEFT_OUT + ".*")):
            raise harness.Skip("the schema %s is not installed to leave out" % LEFT_OUT)
        data = schemas_without(LEFT_OUT, os.path.join(work, "data"))
        fake_bin = os.path.join(work, "bin")
        os.makedirs(fake_bin)
        wrapper = os.path.join(fake_bin, WINDOW_MANAGER)
        with open(wrapper, "w") as text:
            text.write(WRAPPER % (data, shutil.which(WINDOW_MANAGER)))
        os.chmod(wrapper, 0o755)
        env = dict(os.environ, PATH=fake_bin + os.pathsep + os.environ["PATH"])
        done = subprocess.run([sys.executable, desktop_py, WINDOW_MANAGER, program,
                               close_window, os.path.join(work, "desktop")],
                              env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                              stdin=subprocess.DEVNULL, timeout=END_SECONDS)
        printed = done.stdout.decode(errors="replace")
        if done.returncode != harness.SKIPPED or LEFT_OUT not in printed:
            raise Failure("with %s left out, the desktop test ended with status %d, not a skip "
                          "naming it:\n%s" % (LEFT_OUT, done.returncode, printed))
        harness.log("skipped, as it should: %s" % printed.strip().splitlines()[-1])

    return harness.main(test, "a desktop installed in part")


if __name__ == "__main__":
    sys.exit(main())
