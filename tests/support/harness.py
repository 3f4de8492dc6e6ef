# SPDX-FileCopyrightText: 2026 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the Python tests of the real program share, once each: what they know of the program
(window_facts.txt, which the shell tests read too), the skip of a test whose tool is missing, the
wait on a condition, the log, the tools run, and one run of the program with its output and
its sanitizers' logs in a folder of its own.

The sanitizers' options are ctest's (cmake/Sanitizers.cmake): a run adds only where their
logs go.
"""
import atexit
import glob
import importlib.util
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass

SUPPORT = os.path.dirname(os.path.abspath(__file__))
# What the tests share with the benchmarks: the X server's start and the windows' facts.
XCLIENTS = os.path.join(os.path.dirname(os.path.dirname(SUPPORT)), "xclients")
# Where folder_apart makes its folders: the system's temporary folder itself, not TMPDIR, which
# ctest points into the build folder, deep and out of reach of other uids.
APART = "/tmp"
# The exit status that the tests' SKIP_RETURN_CODE names.
SKIPPED = 77
# How often a wait looks again.
POLL_SECONDS = 0.05


def read_window_facts(path=os.path.join(XCLIENTS, "window_facts.txt")):
    with open(path) as text:
        return dict(line.rstrip("\n").split("=", 1) for line in text
                    if line.strip() and not line.startswith("#"))


def size_of(text):
    width, height = text.split("x")
    return int(width), int(height)


def colour_of(text):
    """A colour written R,G,B, as a tuple of the three."""
    return tuple(int(n) for n in text.split(","))


def point_of(text):
    """A place written X,Y, as a tuple of the two."""
    x, y = text.split(",")
    return int(x), int(y)


def hex_colour(colour):
    """A colour as ImageMagick and xserver.sh write it: #RRGGBB."""
    return "#%02X%02X%02X" % colour


_FACTS = read_window_facts()
START_TITLE = _FACTS["start_title"]
GAME_TITLE = _FACTS["game_title"]
START_SIZE = size_of(_FACTS["start_size"])
GAME_SIZE = size_of(_FACTS["game_size"])
# The field, inside the game window's client area, and its columns and rows.
FIELD_CELLS = size_of(_FACTS["field_cells"])
# The screen of the X server of a test that runs the program alone on it.
SCREEN = size_of(_FACTS["screen"])
# The longest path of a runtime folder in a test's folder, in bytes: a longer one goes under the
# temporary folder (window_facts.txt says why).
RUNTIME_MOST = int(_FACTS["runtime_most"])
# The colours the tests read: both windows' background and an empty cell.
BACKGROUND = colour_of(_FACTS["background"])
EMPTY_CELL = colour_of(_FACTS["empty_cell"])
# Where the tests click in the start window's client area: its "Hard" option and "Play".
HARD_OPTION = point_of(_FACTS["hard_option"])
PLAY_BUTTON = point_of(_FACTS["play_button"])
# The paces, in ms a row, from which a piece's fall is taken for "Easy" and for "Medium".
PACE_LEAST_EASY = int(_FACTS["pace_least_easy"])
PACE_LEAST_MEDIUM = int(_FACTS["pace_least_medium"])


class Failure(Exception):
    """A step of a test that did not happen; the message says which."""


class Skip(Exception):
    """A test that cannot run here; the message says why."""


_name = os.path.splitext(os.path.basename(sys.argv[0]))[0]


def log(*parts):
    print(_name + ":", *parts, flush=True)


def need(*programs):
    """Skips the test, naming them, where programs are not installed: a name is looked for on
    PATH alone (never in the current folder), a path with a slash is taken as it stands."""
    missing = [p for p in programs if shutil.which(p) is None]
    if missing:
        raise Skip("not installed: %s (scripts/setup test installs them)" % ", ".join(missing))


# The Python whose modules Debian's packages install.
SYSTEM_PYTHON = "/usr/bin/python3"


def use_system_python():
    """pyatspi is Debian's, for Debian's Python: under a Python of another make (pyenv, a venv)
    that lacks it, the test starts again under Debian's before it starts anything."""
    if importlib.util.find_spec("pyatspi") is not None:
        return
    if os.path.realpath(sys.executable) != os.path.realpath(SYSTEM_PYTHON) and \
            os.access(SYSTEM_PYTHON, os.X_OK):
        sys.stdout.flush()
        os.execv(SYSTEM_PYTHON, [SYSTEM_PYTHON] + sys.argv)
    raise Skip("pyatspi is not installed (python3-pyatspi)")


def wait_for(condition, what, seconds=20, program=None):
    """Polls the condition until it gives something true, and returns that; fails once the
    seconds are over, or at once where the program given has ended."""
    end = time.monotonic() + seconds
    while True:
        found = condition()
        if found:
            return found
        if program is not None and not program.alive():
            raise Failure("the program ended with status %s while waiting for %s"
                          % (program.process.returncode, what))
        if time.monotonic() > end:
            raise Failure("no %s after %g s" % (what, seconds))
        time.sleep(POLL_SECONDS)


def run(args, env=None, check=True, timeout=30, **kwargs):
    """A tool's output; a tool that fails fails the test, where check is set."""
    done = subprocess.run(args, env=env, capture_output=True, timeout=timeout, **kwargs)
    if check and done.returncode != 0:
        raise Failure("%s failed: %s" % (" ".join(args), done.stderr.decode().strip()))
    return done.stdout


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


@dataclass(frozen=True)
class Rect:
    """A rectangle of the screen, in pixels."""
    x: int
    y: int
    width: int
    height: int

    @property
    def size(self):
        return (self.width, self.height)

    def inside(self, other):
        return (other.x <= self.x and other.y <= self.y and
                self.x + self.width <= other.x + other.width and
                self.y + self.height <= other.y + other.height)

    def moved(self, x, y):
        return Rect(self.x + x, self.y + y, self.width, self.height)

    def __repr__(self):
        return "%dx%d+%d+%d" % (self.width, self.height, self.x, self.y)


def rect_of(text):
    """A rectangle written as X's geometries are, WIDTHxHEIGHT+X+Y."""
    size, x, y = text.split("+")
    return Rect(int(x), int(y), *size_of(size))


FIELD = rect_of(_FACTS["field"])


# What a caller's environment may hold that would steer the real program away from what a test
# means for it: Qt's platform and its other settings, the displays and buses (the accessibility
# bus and speech-dispatcher's socket of the caller's session included), the session's folders,
# the locale.
_STEERING_PREFIXES = ("QT_", "WAYLAND_", "XDG_", "LC_")
_STEERING_NAMES = {"DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "SPEECHD_ADDRESS",
                   "LANG", "LANGUAGE", "LOCPATH"}


def own_environment(**wanted):
    """The caller's environment without what would steer the real program (above), WANTED
    added: what a test means its program to meet, whatever its caller exported."""
    env = {name: value for name, value in os.environ.items()
           if not name.startswith(_STEERING_PREFIXES) and name not in _STEERING_NAMES}
    env.update(wanted)
    return env


def with_log_paths(env, folder):
    """ENV with the sanitizers told to write their reports into FOLDER, their options else
    as they are."""
    env = dict(env)
    for name, prefix in (("ASAN_OPTIONS", "asan"), ("UBSAN_OPTIONS", "ubsan")):
        options = env.get(name, "")
        env[name] = (options + ":" if options else "") + "log_path=" + os.path.join(folder, prefix)
    return env


def sanitizer_reports(folder):
    return sorted(glob.glob(os.path.join(folder, "asan*")) +
                  glob.glob(os.path.join(folder, "ubsan*")))


class Program:
    """One run of the game in a folder of its own, which holds what it printed (output.log)
    and its sanitizers' reports."""

    def __init__(self, args, env, folder):
        self.folder = folder
        os.makedirs(folder, exist_ok=True)
        self.output = os.path.join(folder, "output.log")
        with open(self.output, "ab") as output:
            self.process = subprocess.Popen(args, env=with_log_paths(env, folder), cwd=folder,
                                            stdout=output, stderr=subprocess.STDOUT,
                                            stdin=subprocess.DEVNULL)

    @property
    def pid(self):
        return self.process.pid

    def alive(self):
        return self.process.poll() is None

    def wait_exit(self, seconds, what="the program"):
        """The exit status, once the program has ended."""
        try:
            return self.process.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            raise Failure("%s did not end within %g s" % (what, seconds))

    def expect_exit(self, seconds, what):
        status = self.wait_exit(seconds, "the program, after " + what + ",")
        if status != 0:
            raise Failure("%s ended the program with status %d" % (what, status))

    def printed(self):
        with open(self.output, errors="replace") as output:
            return output.read()

    def end(self):
        if self.alive():
            self.process.kill()
        self.process.wait()


def expect_no_reports(folder):
    """Fails where the sanitizers reported in FOLDER, showing what they said."""
    reports = sanitizer_reports(folder)
    for report in reports:
        with open(report, errors="replace") as text:
            log("sanitizer report", report, "\n" + text.read())
    if reports:
        raise Failure("the sanitizers reported")


def tails(paths, lines=15):
    """The last lines of each log that holds any, for a failure's report."""
    for path in paths:
        with open(path, errors="replace") as text:
            content = text.read().splitlines()
        if content:
            print("--- %s (last lines)\n%s" % (path, "\n".join(content[-lines:])), flush=True)


def main(test, what, logs=lambda: []):
    """Runs TEST (a function that returns when it passed) and gives the exit status that ctest
    reads: 0 passed, 1 failed, showing the logs' last lines, or SKIPPED, saying why. SIGTERM
    fails it, with the same clean-up; a ctest time-out kills it outright, and the test's PID
    namespace ends what it started."""
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    try:
        test()
    except Skip as skip:
        print("SKIPPED: %s: %s" % (what, skip), flush=True)
        return SKIPPED
    except (Failure, subprocess.TimeoutExpired) as failure:
        log("FAILED", what + ":", failure)
        tails(logs())
        return 1
    log("passed", what)
    return 0


def path_arguments(*names):
    """The script's arguments, one a name of NAMES, as absolute paths; where they are not all
    given, ends the script with status 2 and its usage."""
    if len(sys.argv) != len(names) + 1:
        print("usage: %s %s" % (sys.argv[0], " ".join(names)), file=sys.stderr)
        sys.exit(2)
    return [os.path.abspath(argument) for argument in sys.argv[1:]]


def folder_apart(prefix):
    """A new folder under APART, for what cannot lie in the test's folder (a socket whose path
    would be too long there, files another uid must reach), removed as the test ends: passed,
    failed, skipped or ended by SIGTERM. A test killed outright leaves it, empty of processes:
    its PID namespace ends everything it started (tests/support/pid_namespace.sh)."""
    folder = tempfile.mkdtemp(prefix=prefix, dir=APART)
    atexit.register(shutil.rmtree, folder, True)
    return folder


def clear_folder(path):
    """A folder of the test's own, emptied of an earlier run's files."""
    shutil.rmtree(path, ignore_errors=True)
    os.makedirs(path)
    return os.path.abspath(path)


def wait_pattern(path, pattern, what, seconds=30):
    """The first match of a regular expression in a log, once it shows there."""
    def found():
        if not os.path.exists(path):
            return None
        with open(path, errors="replace") as text:
            return re.search(pattern, text.read())
    return wait_for(found, what, seconds)
