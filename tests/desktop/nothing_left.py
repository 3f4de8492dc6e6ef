#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2027 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
"""Nothing a desktop test starts outlives it:

    nothing_left.py DESKTOP_PY PROGRAM CLOSE_WINDOW WORKDIR

runs desktop.py on a window manager of the test's own making, found first on PATH under the
name of a real one: it starts its helpers (one in a session of its own, one orphaned at once,
one its plain child) and then fails at start, or stalls until the desktop test is ended by a
signal, as ctest ends a test that runs out of time. However the desktop test ends, no process
that it started, nor any that those started, may still run once it has: every process of it
carries the made PATH in its environment, which tells them from every other. Nor may its
runtime folder be left: the desktop test's folder lies too deep for the sockets, so that the
runtime folder lies under /tmp, as in a package build's deep build folder.
"""
import os
import signal
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import harness  # noqa: E402
import keeper  # noqa: E402
from harness import Failure, Skip  # noqa: E402

# The window manager made to fail: its helpers, then how it goes on.
WINDOW_MANAGER = """#!/bin/sh
echo "$XDG_RUNTIME_DIR" > "$0.runtime"
setsid sleep 600 &
echo $! >> "$0.pids"
(sleep 600 & echo $! >> "$0.pids")
sleep 600 &
echo $! >> "$0.pids"
%s
"""
HELPERS = 3
FAILS = "exit 1"
STALLS = "wait"
# How each case ends the desktop test: None lets it end by itself.
CASES = [
    ("failing at start", FAILS, None),
    ("ended by SIGTERM", STALLS, lambda driver: driver.send_signal(signal.SIGTERM)),
    ("killed", STALLS, lambda driver: driver.kill()),
    ("killed with its process group", STALLS,
     lambda driver: os.killpg(driver.pid, signal.SIGKILL)),
    ("its test's process killed", STALLS,
     lambda driver: os.kill(test_process(driver.pid), signal.SIGKILL)),
]
# The longest the desktop test may take to end, once it fails or is asked to; and what its
# tree may take to end once the test is killed outright.
END_SECONDS = 30
KILLED_TREE_SECONDS = 10
# The desktop test's folder, in the case's: deeper than a runtime folder in it may lie.
DEEP = "too-deep-for-the-sockets-" * (harness.RUNTIME_MOST // 25 + 1)


def marked(mark):
    """The processes that run with MARK in their environment."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit() or int(entry) == os.getpid():
            continue
        try:
            with open("/proc/%s/environ" % entry, "rb") as text:
                environment = text.read()
            with open("/proc/%s/comm" % entry) as text:
                name = text.read().strip()
        except OSError:
            continue
        if mark in environment:
            found.append("%s (%s)" % (name, entry))
    return found


def test_process(first):
    """The process in which the desktop test runs: the only child of its first process."""
    children = []
    for entry in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open("/proc/%s/stat" % entry) as text:
                stat = text.read()
        except OSError:
            continue  # it ended meanwhile
        if int(stat[stat.rindex(")") + 2:].split()[1]) == first:
            children.append(entry)
    if len(children) != 1:
        raise Failure("the desktop test's first process has children %s, not one" % children)
    return int(children[0])


def runtime_folder(fake):
    with open(fake + ".runtime") as text:
        return text.read().strip()


def helpers(fake):
    if not os.path.exists(fake + ".pids"):
        return []
    with open(fake + ".pids") as text:
        return text.read().split()


def play_case(case, desktop_py, program, close_window, work):
    what, goes_on, end = case
    folder = harness.clear_folder(os.path.join(work, what.replace(" ", "_").replace("'", "")))
    fake_bin = os.path.join(folder, "bin-%d" % os.getpid())  # apart from earlier runs
    os.makedirs(fake_bin)
    fake = os.path.join(fake_bin, "openbox")
    with open(fake, "w") as text:
        text.write(WINDOW_MANAGER % goes_on)
    os.chmod(fake, 0o755)
    env = dict(os.environ, PATH=fake_bin + os.pathsep + os.environ["PATH"])
    mark = os.fsencode("PATH=" + fake_bin + os.pathsep)
    with open(os.path.join(folder, "desktop.log"), "wb") as log:
        driver = subprocess.Popen([sys.executable, desktop_py, "openbox", program, close_window,
                                   os.path.join(folder, DEEP)], env=env, stdout=log,
                                  stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                                  start_new_session=True)
    try:
        if end is not None:
            harness.wait_for(lambda: len(helpers(fake)) == HELPERS and
                             len(marked(mark)) > HELPERS,
                             "the window manager's helpers (%s)" % what, END_SECONDS)
            end(driver)
        status = driver.wait(timeout=END_SECONDS)
    finally:
        if driver.poll() is None:
            driver.kill()
            driver.wait()
    with open(os.path.join(folder, "desktop.log"), errors="replace") as text:
        printed = text.read()
    if status == harness.SKIPPED:
        raise Skip(printed.strip())
    if len(helpers(fake)) != HELPERS:
        raise Failure("%s: the window manager did not start its helpers:\n%s" % (what, printed))
    if status == 0:
        raise Failure("%s: the desktop test passed:\n%s" % (what, printed))
    if end is None and "ended with status 1 before managing" not in printed:
        raise Failure("%s: the desktop test did not tell that openbox ended:\n%s"
                      % (what, printed))
    killed = status == -signal.SIGKILL
    # Killed outright, the test cannot wait for its tree: the tree ends just after it.
    seconds = KILLED_TREE_SECONDS if killed else 0
    try:
        harness.wait_for(lambda: not marked(mark), "end of every process", seconds)
    except Failure:
        raise Failure("%s: still running after the desktop test ended (status %d): %s"
                      % (what, status, ", ".join(marked(mark))))
    runtime = runtime_folder(fake)
    if runtime.startswith(folder + os.sep):
        raise Failure("%s: the runtime folder lies in the test's folder: %s" % (what, runtime))
    try:
        harness.wait_for(lambda: not os.path.exists(runtime), "its runtime folder's removal",
                         seconds)
    except Failure:
        raise Failure("%s: the desktop test left its runtime folder %s" % (what, runtime))
    harness.log("%s: the desktop test ended with status %d, and every process it started "
                "with it, its runtime folder %s too" % (what, status, runtime))


def main():
    if len(sys.argv) != 5:
        print("usage: %s DESKTOP_PY PROGRAM CLOSE_WINDOW WORKDIR" % sys.argv[0],
              file=sys.stderr)
        return 2
    desktop_py, program, close_window, work = (os.path.abspath(a) for a in sys.argv[1:])
    harness.clear_folder(work)

    def test():
        for case in CASES:
            play_case(case, desktop_py, program, close_window, work)

    return harness.main(test, "nothing left")


if __name__ == "__main__":
    sys.exit(keeper.keep(main))
