# SPDX-FileCopyrightText: 2027 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
"""Nothing a test starts outlives it: not its compositor, nor what that starts (a shell's
XWayland, a session's helpers), on any path, the test killed included.

keep(function) runs the test in a child of its own session, which the kernel makes the parent
of every process orphaned below it (a subreaper): every process the test started, and every
process those started, stays in its tree, however they fork or leave their session. Once the
test returns or fails, whatever of the tree still runs is ended, asked first and then killed.
The first process only waits for the child and passes the signals it is sent on, so that a
SIGTERM (a ctest time-out) ends the test as a failure, with its clean-up. Should the first
process be killed outright (SIGKILL, to it or its process group), the kernel tells the child,
which kills its whole tree at once and ends too. Should the child be killed outright instead,
what it leaves is handed to the first process, a subreaper too, which ends it before it ends.

folder_apart(prefix) makes a folder outside the test's build folder (where a socket's path must
be short, or another uid must reach it), which is removed once the tree has ended, on each of
these paths.
"""
import ctypes
import os
import shutil
import signal
import sys
import tempfile
import time
import traceback

# prctl(2)'s options.
PR_SET_PDEATHSIG = 1
PR_SET_CHILD_SUBREAPER = 36
# What the child is sent when the first process ends without waiting for it.
ORPHANED = signal.SIGUSR1
# The signals the first process passes on to the child.
PASSED_ON = (signal.SIGTERM, signal.SIGINT, signal.SIGHUP)
# How long what is left may take to end once asked, before it is killed.
GRACE_SECONDS = 3
POLL_SECONDS = 0.05
# Where folder_apart makes its folders: the system's temporary folder itself, not TMPDIR, which
# ctest points into the build folder, deep and out of reach of other uids.
APART = "/tmp"
# The folders that folder_apart made in this process, removed once the tree has ended; and the
# pipe on which the child tells the first process of each, should the child be killed outright.
_apart = []
_tell = []


def prctl(option, value):
    libc = ctypes.CDLL(None, use_errno=True)
    if libc.prctl(option, value, 0, 0, 0) != 0:
        raise OSError(ctypes.get_errno(), "prctl(%d) failed" % option)


def descendants(root):
    """The processes below ROOT, as (pid, state, name), read from /proc."""
    children = {}
    try:
        entries = os.listdir("/proc")
    except OSError:
        return []  # no /proc mounted (a bare root): nothing can be found
    for entry in entries:
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as text:
                stat = text.read()
        except OSError:
            continue  # it ended meanwhile
        name = stat[stat.index("(") + 1:stat.rindex(")")]
        state, parent = stat[stat.rindex(")") + 2:].split()[:2]
        children.setdefault(int(parent), []).append((int(entry), state, name))
    found, waiting = [], [root]
    while waiting:
        for child in children.get(waiting.pop(), []):
            found.append(child)
            waiting.append(child[0])
    return found


def reap():
    """Collects the ended children, those orphaned below and handed to this process among
    them."""
    while True:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return
        if pid == 0:
            return


def end_all(grace=GRACE_SECONDS):
    """Ends every process below this one: SIGTERM, then SIGKILL to what still runs after
    GRACE seconds, until none is left. Returns what there was, as "name (pid)"."""
    asked, ended = set(), []
    deadline = time.monotonic() + grace
    while True:
        reap()
        running = [(pid, name) for pid, state, name in descendants(os.getpid())
                   if state not in "ZX"]
        if not running:
            return ended
        late = time.monotonic() >= deadline
        for pid, name in running:
            if pid in asked and not late:
                continue
            if pid not in asked:
                ended.append("%s (%d)" % (name, pid))
                asked.add(pid)
            try:
                os.kill(pid, signal.SIGKILL if late else signal.SIGTERM)
            except ProcessLookupError:
                pass
        time.sleep(POLL_SECONDS)


def folder_apart(prefix):
    """A new folder under APART, removed once the test and what it started have ended."""
    folder = tempfile.mkdtemp(prefix=prefix, dir=APART)
    _apart.append(folder)
    for tell in _tell:
        os.write(tell, os.fsencode(folder) + b"\0")
    return folder


def folders_told(told):
    """The folders that the child told of on the pipe TOLD, which nothing writes to any more."""
    os.set_blocking(told, False)
    chunks = []
    while True:
        try:
            chunk = os.read(told, 4096)
        except BlockingIOError:
            break
        if not chunk:
            break
        chunks.append(chunk)
    return [os.fsdecode(f) for f in b"".join(chunks).split(b"\0") if f]


def remove_folders_apart():
    while _apart:
        shutil.rmtree(_apart.pop(), ignore_errors=True)


def orphaned(*_):
    """The first process is gone, killed: nothing waits for the test any more."""
    print("%s: killed: ending every process it started" % os.path.basename(sys.argv[0]),
          flush=True)
    end_all(grace=0)
    remove_folders_apart()
    os._exit(1)


def run_child(function, parent, tell):
    _tell.append(tell)
    os.setsid()
    signal.signal(ORPHANED, orphaned)
    prctl(PR_SET_PDEATHSIG, ORPHANED)
    if os.getppid() != parent:
        orphaned()  # the first process was killed before the kernel could tell
    prctl(PR_SET_CHILD_SUBREAPER, 1)
    status = 1
    try:
        status = function()
    except SystemExit as leaving:
        status = leaving.code if isinstance(leaving.code, int) else 1
    except BaseException:  # the tree ends whatever the test raised
        traceback.print_exc()
    finally:
        left = end_all()
        if left:
            print("%s: ended what the test left running: %s"
                  % (os.path.basename(sys.argv[0]), ", ".join(left)), flush=True)
        remove_folders_apart()
    sys.stdout.flush()
    sys.stderr.flush()
    os._exit(status)


def keep(function):
    """Runs FUNCTION (the test, returning its exit status) so that nothing it starts outlives
    it; returns its exit status, or 128 plus the signal that ended it."""
    parent = os.getpid()
    prctl(PR_SET_CHILD_SUBREAPER, 1)  # where the child is killed, its tree comes here
    told, tell = os.pipe()
    sys.stdout.flush()
    child = os.fork()
    if child == 0:
        try:
            os.close(told)
            run_child(function, parent, tell)
        finally:
            os._exit(1)  # never back into the first process's part
    os.close(tell)

    def pass_on(number, _):
        try:
            os.kill(child, number)
        except ProcessLookupError:
            pass  # it has ended, and is about to be collected

    for number in PASSED_ON:
        signal.signal(number, pass_on)
    _, status = os.waitpid(child, 0)
    left = end_all()  # none, unless the child was killed outright
    if left:
        print("%s: the test was killed: ended what it left running: %s"
              % (os.path.basename(sys.argv[0]), ", ".join(left)), flush=True)
    _apart.extend(folders_told(told))
    remove_folders_apart()
    code = os.waitstatus_to_exitcode(status)
    return code if code >= 0 else 128 - code
