#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2027 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
"""Nothing a desktop test starts outlives it:

    nothing_left.py DESKTOP_PY PROGRAM CLOSE_WINDOW WORKDIR

runs desktop.py as ctest runs it, in a PID namespace of its own (tests/support/pid_namespace.sh),
on a window manager of the test's own making, found first on PATH under the name of a real one:
it starts its helpers (one in a session of its own, one orphaned at once, one its plain child)
and then fails at start, or stalls until the desktop test is killed: its first process, as
ctest's time-out kills it, with its process group or not; the desktop test's own process, the
first of its namespace; or the parent that started it, as when ctest itself is killed. However
the desktop test ends, no process that it started, nor any that those started, may still run
once it has: every process of it carries the made PATH in its environment, which tells them
from every other (ps e). Where it ends by itself, its runtime folder goes too: the desktop
test's folder lies too deep for the sockets, so that the runtime folder lies under /tmp, as in
a package build's deep build folder. Skipped where no PID namespace can be made here.
"""
import os
import shutil
import signal
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import harness  # noqa: E402
from harness import Failure, Skip  # noqa: E402

PID_NAMESPACE = os.path.join(harness.SUPPORT, "pid_namespace.sh")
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
# A parent of the desktop test's first process, as ctest is: it waits for it.
PARENT = ["sh", "-c", '"$@" & wait $!', "parent"]
# Each case: how the window manager goes on, whether the desktop test runs under PARENT, and how
# the case ends it (None lets it end by itself).
CASES = [
    ("failing at start", FAILS, False, None),
    ("killed", STALLS, False, lambda run: run.kill()),
    ("killed with its process group", STALLS, False,
     lambda run: os.killpg(run.pid, signal.SIGKILL)),
    ("its test's process killed", STALLS, False,
     lambda run: os.kill(first_inside(run.pid), signal.SIGKILL)),
    ("its parent killed", STALLS, True, lambda run: run.kill()),
]
# The longest the desktop test may take to end, once it fails; and what its tree may take to end
# once the test is killed outright.
END_SECONDS = 30
KILLED_TREE_SECONDS = 10
# The desktop test's folder, in the case's: deeper than a runtime folder in it may lie.
DEEP = "too-deep-for-the-sockets-" * (harness.RUNTIME_MOST // 25 + 1)


def marked(mark):
    """The processes that run with MARK in their environment, as "name (pid)"."""
    listed = harness.run(["ps", "-e", "ww", "e", "-o", "pid=,comm=,args="])
    found = []
    for line in listed.splitlines():
        if mark in line:
            pid, name = line.split()[:2]
            found.append("%s (%s)" % (name.decode(errors="replace"), pid.decode()))
    return found


def first_inside(outside):
    """The first process of the namespace that the launcher OUTSIDE made: its only child."""
    children = harness.run(["ps", "-o", "pid=", "--ppid", str(outside)], check=False).split()
    if len(children) != 1:
        raise Failure("the desktop test's first process has children %s, not one" % children)
    return int(children[0])


def expect_namespace():
    """Skips where the launcher cannot make a PID namespace here, as it says; fails where it
    runs its command elsewhere than as the first process of a namespace whose /proc shows that
    namespace's processes alone."""
    done = subprocess.run([PID_NAMESPACE, "sh", "-c", "echo $$; ps -e -o pid="],
                          capture_output=True, timeout=30)
    said = done.stderr.decode(errors="replace").strip()
    if said.startswith("note: no PID namespace"):
        raise Skip(said)
    seen = [int(pid) for pid in done.stdout.split()]
    if done.returncode != 0 or seen[:1] != [1] or any(pid > 2 for pid in seen[1:]):
        raise Failure("pid_namespace.sh ran its command as process %s, seeing the processes %s "
                      "(status %d) %s" % (seen[:1], seen[1:], done.returncode, said))


def runtime_folder(fake):
    with open(fake + ".runtime") as text:
        return text.read().strip()


def helpers(fake):
    if not os.path.exists(fake + ".pids"):
        return []
    with open(fake + ".pids") as text:
        return text.read().split()


def play_case(case, desktop_py, program, close_window, work):
    what, goes_on, under_parent, end = case
    folder = harness.clear_folder(os.path.join(work, what.replace(" ", "_").replace("'", "")))
    fake_bin = os.path.join(folder, "bin-%d" % os.getpid())  # apart from earlier runs
    os.makedirs(fake_bin)
    fake = os.path.join(fake_bin, "openbox")
    with open(fake, "w") as text:
        text.write(WINDOW_MANAGER % goes_on)
    os.chmod(fake, 0o755)
    env = dict(os.environ, PATH=fake_bin + os.pathsep + os.environ["PATH"])
    mark = os.fsencode("PATH=" + fake_bin + os.pathsep)
    args = [PID_NAMESPACE, sys.executable, desktop_py, "openbox", program, close_window,
            os.path.join(folder, DEEP)]
    with open(os.path.join(folder, "desktop.log"), "wb") as log:
        run = subprocess.Popen(PARENT + args if under_parent else args, env=env, stdout=log,
                               stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                               start_new_session=True)
    try:
        if end is not None:
            harness.wait_for(lambda: len(helpers(fake)) == HELPERS and
                             len(marked(mark)) > HELPERS,
                             "the window manager's helpers (%s)" % what, END_SECONDS)
            end(run)
        status = run.wait(timeout=END_SECONDS)
    finally:
        if run.poll() is None:
            run.kill()
            run.wait()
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
    # Killed outright, the desktop test's first process is gone before its namespace's.
    seconds = KILLED_TREE_SECONDS if end is not None else 0
    try:
        harness.wait_for(lambda: not marked(mark), "end of every process", seconds)
    except Failure:
        raise Failure("%s: still running after the desktop test ended (status %d): %s"
                      % (what, status, ", ".join(marked(mark))))
    runtime = runtime_folder(fake)
    if runtime.startswith(folder + os.sep):
        raise Failure("%s: the runtime folder lies in the test's folder: %s" % (what, runtime))
    if end is None and os.path.exists(runtime):
        raise Failure("%s: the desktop test left its runtime folder %s" % (what, runtime))
    # Killed, the desktop test cannot remove it: what it left is this test's to remove.
    shutil.rmtree(runtime, ignore_errors=True)
    harness.log("%s: the desktop test ended with status %d, and every process it started "
                "with it" % (what, status))


def main():
    desktop_py, program, close_window, work = harness.path_arguments(
        "DESKTOP_PY", "PROGRAM", "CLOSE_WINDOW", "WORKDIR")
    harness.clear_folder(work)

    def test():
        expect_namespace()
        for case in CASES:
            play_case(case, desktop_py, program, close_window, work)

    return harness.main(test, "nothing left")


if __name__ == "__main__":
    sys.exit(main())
