#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real game under abuse, on a screen of its own (Xvfb, no window manager).

    abuse.py TUMBLET WORKDIR storm|games|close|sigterm

storm    a minute of random keys with modifiers at "Hard", held keys repeating, and clicks
         anywhere on both windows; a game that ends is started again, and a program that quits
         (a click on "Quit" or Alt+Q) with status 0 is started again too
games    100 games in a row at "Hard": the start window, pieces dropped until the score box
         shows, the box closed; resident memory after game 100 within 2 MB of after game 1
close    the game window's close box while the "Pause" box is open, and while the score box is
         open, then the close boxes of the game window and of the start window
sigterm  SIGTERM during a game, and while the "Pause" box is open

Each run must end with the program alive and ticking, or exited with status 0, and with no
report from the sanitizers (their logs go to WORKDIR).

Longer runs: TUMBLET_STORM_SECONDS (60) and TUMBLET_GAMES (100); TUMBLET_ABUSE_SEED picks
another storm.
"""

import ctypes
import glob
import os
import random
import shutil
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
sys.dont_write_bytecode = True  # nothing written beside the sources
import xserver  # noqa: E402

Failure = xserver.Failure

GAME_TITLE = "Mire-Knights -Tumblet-"
START_TITLE = "Mire-Knights - Tumblet"

# Places in the start window's client area, in pixels: the "Hard" option and "Play".
HARD = (192 + 40, 128 + 24 + 8)
PLAY = (184 + 40, 216 + 12)


# Leaks of the system's libraries that live until the process ends.
SUPPRESSIONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lsan.supp")

# Every program started, so that none outlives a failed run.
STARTED = []


def log(*parts):
    print("abuse:", *parts, flush=True)


class Screen:
    """An Xvfb server on a free display, and the X calls the tests need."""

    def __init__(self):
        self.server, self.display = xserver.start_xvfb("1024x768")
        self.env = dict(os.environ, DISPLAY=self.display)
        self._x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
        self._x11.XOpenDisplay.restype = ctypes.c_void_p
        self._x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self._x11.XInternAtom.restype = ctypes.c_ulong
        self._x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        self._x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int,
                                         ctypes.c_long, ctypes.c_void_p]
        self._x11.XFlush.argtypes = [ctypes.c_void_p]
        self._x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self._dpy = self._x11.XOpenDisplay(self.display.encode())
        if not self._dpy:
            raise Failure("cannot open display " + self.display)
        log("display", self.display)

    def close(self):
        self._x11.XCloseDisplay(self._dpy)
        self.server.terminate()
        self.server.wait(timeout=10)

    def tool(self, *args, check=True):
        done = subprocess.run(list(args), env=self.env, capture_output=True, text=True, timeout=30)
        if check and done.returncode != 0:
            raise Failure(" ".join(args) + " failed: " + done.stderr.strip())
        return done.stdout

    def xdotool(self, *args):
        return self.tool("xdotool", *args, check=False)

    def windows(self, title):
        """The visible windows with exactly this title."""
        out = self.xdotool("search", "--onlyvisible", "--name", "^" + title + "$")
        return [int(w) for w in out.split()]

    def boxes(self, pid):
        """The program's visible windows that are neither of its two: its message boxes."""
        out = self.xdotool("search", "--onlyvisible", "--pid", str(pid))
        ids = set(int(w) for w in out.split())
        return sorted(ids - set(self.windows(GAME_TITLE)) - set(self.windows(START_TITLE)))

    def origin(self, window):
        """Where the window lies on the screen, or None once it is gone."""
        out = self.tool("xwininfo", "-id", str(window), check=False)
        if "Absolute upper-left X:" not in out:
            return None
        x = int(out.split("Absolute upper-left X:")[1].split()[0])
        y = int(out.split("Absolute upper-left Y:")[1].split()[0])
        return x, y

    def click(self, window, point):
        origin = self.origin(window)
        if origin is None:
            return
        x, y = origin
        self.xdotool("mousemove", "--sync", str(x + point[0]), str(y + point[1]), "click", "1")

    def keys(self, *names):
        self.xdotool("key", "--delay", "5", *names)

    def close_box(self, window):
        """What a window manager sends when the close box is clicked: WM_DELETE_WINDOW."""

        class ClientMessage(ctypes.Structure):
            _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                        ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                        ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                        ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

        class Event(ctypes.Union):
            _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]

        protocols = self._x11.XInternAtom(self._dpy, b"WM_PROTOCOLS", 0)
        delete = self._x11.XInternAtom(self._dpy, b"WM_DELETE_WINDOW", 0)
        event = Event()
        event.xclient.type = 33  # ClientMessage
        event.xclient.window = window
        event.xclient.message_type = protocols
        event.xclient.format = 32
        event.xclient.data[0] = delete
        event.xclient.data[1] = 0  # CurrentTime
        self._x11.XSendEvent(self._dpy, window, 0, 0, ctypes.byref(event))
        self._x11.XFlush(self._dpy)

    def picture(self, window):
        """The window's pixels, to tell whether anything on it moves."""
        return subprocess.run(["import", "-window", str(window), "rgb:-"], env=self.env,
                              capture_output=True, timeout=30).stdout


class Game:
    """One run of tumblet, its sanitizer logs kept in a folder of their own."""

    def __init__(self, screen, program, workdir, asan_extra=""):
        self.screen = screen
        options = os.environ.get("ASAN_OPTIONS", "halt_on_error=1:detect_leaks=1") + asan_extra
        env = dict(screen.env,
                   ASAN_OPTIONS=options + ":log_path=" + os.path.join(workdir, "asan"),
                   UBSAN_OPTIONS=os.environ.get("UBSAN_OPTIONS", "print_stacktrace=1") +
                   ":halt_on_error=1:log_path=" + os.path.join(workdir, "ubsan"),
                   LSAN_OPTIONS=os.environ.get(
                       "LSAN_OPTIONS", "suppressions=%s:print_suppressions=0" % SUPPRESSIONS),
                   QT_QPA_PLATFORM="xcb")
        env.pop("QT_QPA_PLATFORMTHEME", None)
        runtime = os.path.join(workdir, "runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        env["XDG_RUNTIME_DIR"] = runtime
        self.process = subprocess.Popen([program], env=env, cwd=workdir)
        STARTED.append(self.process)
        self.wait_for(lambda: screen.windows(START_TITLE), "the start window")

    @property
    def pid(self):
        return self.process.pid

    def alive(self):
        return self.process.poll() is None

    def wait_for(self, condition, what, seconds=30):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            found = condition()
            if found:
                return found
            if not self.alive():
                raise Failure("the program ended with status %s while waiting for %s"
                              % (self.process.returncode, what))
            time.sleep(0.05)
        raise Failure("no " + what + " after %d s" % seconds)

    def wait_exit(self, seconds=30):
        try:
            return self.process.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end within %d s" % seconds)

    def resident_kb(self):
        with open("/proc/%d/status" % self.pid) as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
        raise Failure("no VmRSS")

    def start_window(self):
        return self.wait_for(lambda: self.screen.windows(START_TITLE), "start window")[0]

    def game_window(self):
        return self.wait_for(lambda: self.screen.windows(GAME_TITLE), "game window")[0]

    def play_hard(self):
        self.choose_hard(self.start_window())
        return self.game_window()

    def choose_hard(self, start):
        """Clicks "Hard", then "Play" on the start window, if it still shows."""
        self.screen.click(start, HARD)
        self.screen.click(start, PLAY)

    def ticking(self, window):
        """Two pictures of the game window a moment apart differ while a piece falls."""
        first = self.screen.picture(window)
        for _ in range(20):
            time.sleep(0.1)
            picture = self.screen.picture(window)
            if first and picture and picture != first:
                return True
            first = first or picture
        return False

    def expect_ticking(self):
        if not self.alive():
            raise Failure("the program ended with status %s" % self.process.returncode)
        if self.screen.boxes(self.pid):
            raise Failure("a message box is still open")
        if not self.ticking(self.game_window()):
            raise Failure("the game window does not tick")

    def end_by_close_boxes(self):
        """Closes every box and window as a person would, and expects status 0."""
        for _ in range(50):
            if not self.alive():
                break
            boxes = self.screen.boxes(self.pid)
            if boxes:
                self.screen.keys("Return")
            else:
                for window in self.screen.windows(GAME_TITLE) + self.screen.windows(START_TITLE):
                    self.screen.close_box(window)
            time.sleep(0.2)
        status = self.wait_exit()
        if status != 0:
            raise Failure("the program ended with status %d" % status)


def sanitizer_reports(workdir):
    return sorted(glob.glob(os.path.join(workdir, "asan*")) +
                  glob.glob(os.path.join(workdir, "ubsan*")))


KEYS = (["Left", "Right", "Up", "Down", "p", "P", "Return", "space", "Escape", "Tab",
         "BackSpace", "Delete", "Insert", "Home", "End", "Prior", "Next", "F1", "F4", "F10",
         "KP_Enter", "KP_2", "KP_Up", "Caps_Lock", "Num_Lock", "Menu", "q", "a", "1", "minus",
         "comma", "slash"] + ["Left", "Right", "Up", "Down"] * 4)
MODIFIERS = ["", "", "", "shift+", "ctrl+", "alt+", "super+", "ctrl+shift+", "alt+shift+",
             "ctrl+alt+"]


def storm(screen, program, workdir):
    seconds = float(os.environ.get("TUMBLET_STORM_SECONDS", "60"))
    rng = random.Random(os.environ.get("TUMBLET_ABUSE_SEED", "1"))
    game = Game(screen, program, workdir)
    game.play_hard()
    restarts = 0
    presses = 0
    clicks = 0
    plays = 1
    end = time.monotonic() + seconds
    next_report = time.monotonic() + 10
    while time.monotonic() < end:
        if time.monotonic() > next_report and game.alive():
            next_report += 10
            log("storm: %d s left; game window %s, start window %s, boxes %d"
                % (end - time.monotonic(), bool(screen.windows(GAME_TITLE)),
                   bool(screen.windows(START_TITLE)), len(screen.boxes(game.pid))))
        if not game.alive():
            status = game.process.returncode
            if status != 0:
                raise Failure("the program ended with status %d during the storm" % status)
            restarts += 1
            game = Game(screen, program, workdir)
        roll = rng.random()
        try:
            if roll < 0.06:
                # A held key repeats: the server sends press after press until it is let go.
                key = rng.choice(["Left", "Right", "Up", "Down", "p", "space", "Return"])
                screen.xdotool("keydown", key)
                time.sleep(rng.uniform(0.6, 1.2))
                screen.xdotool("keyup", key)
                presses += 1
            elif roll < 0.1:
                # What a repeating key looks like to the program: presses with no release.
                key = rng.choice(["Left", "Right", "Up", "Down"])
                screen.xdotool(*(["keydown", key] * rng.randint(5, 30)), "keyup", key)
                presses += 1
            elif roll < 0.2:
                windows = screen.windows(GAME_TITLE) + screen.windows(START_TITLE)
                if windows:
                    window = rng.choice(windows)
                    size = (545, 423) if window in screen.windows(GAME_TITLE) else (281, 255)
                    screen.click(window, (rng.randrange(size[0]), rng.randrange(size[1])))
                    clicks += 1
            elif (starts := screen.windows(START_TITLE)) and not screen.boxes(game.pid):
                # A new start window offers "Easy" again. Keys still on their way may close it
                # first, so this waits for nothing.
                game.choose_hard(starts[0])
                plays += 1
            else:
                length = rng.randint(4, 24)
                burst = [rng.choice(MODIFIERS) + rng.choice(KEYS) for _ in range(length)]
                screen.keys(*burst)
                presses += len(burst)
        except Failure:
            if game.alive():
                raise
    log("storm: %d key presses, %d clicks, %d choices of Hard and Play, %d restarts after a quit "
        "with status 0" % (presses, clicks, plays, restarts))
    # Back into a game, to see it tick. Keys of the storm may still be on their way and open or
    # close a window meanwhile: each look acts on what shows at that moment.
    end = time.monotonic() + 30
    while game.alive() and time.monotonic() < end:
        starts, games = screen.windows(START_TITLE), screen.windows(GAME_TITLE)
        if screen.boxes(game.pid):
            screen.keys("Return")
        elif starts and not games:
            game.choose_hard(starts[0])
        elif games:
            break
        time.sleep(0.2)
    if game.alive():
        game.expect_ticking()
        log("storm: the game ticks")
        game.end_by_close_boxes()
    elif game.process.returncode != 0:
        raise Failure("the program ended with status %d" % game.process.returncode)


def play_one(screen, game):
    """One game at "Hard": pieces dropped until the score box shows, then the box closed."""
    game.play_hard()
    end = time.monotonic() + 60
    while not screen.boxes(game.pid):
        if time.monotonic() > end:
            raise Failure("the game did not end within 60 s of dropping")
        screen.keys("Down", "Down", "Down")
        time.sleep(0.03)
    game.wait_for(lambda: screen.boxes(game.pid), "score box")
    screen.keys("Return")
    game.wait_for(lambda: not screen.boxes(game.pid) and not screen.windows(GAME_TITLE),
                  "the score box and the game window to close")
    game.start_window()


def games(screen, program, workdir, allowance_kb=2048):
    count = int(os.environ.get("TUMBLET_GAMES", "100"))
    # The sanitizer holds freed memory back (its quarantine) and keeps every new allocation
    # stack it meets; both grow by design and would be measured instead of the game.
    game = Game(screen, program, workdir, ":quarantine_size_mb=0:malloc_context_size=2")
    began = time.monotonic()
    play_one(screen, game)
    after_first = game.resident_kb()
    for _ in range(count - 1):
        play_one(screen, game)
    after_last = game.resident_kb()
    log("games: %d games in %.0f s; resident after game 1: %d kB, after game %d: %d kB (%+d kB)"
        % (count, time.monotonic() - began, after_first, count, after_last,
           after_last - after_first))
    if after_last - after_first > allowance_kb:
        raise Failure("resident memory grew by %d kB over %d games"
                      % (after_last - after_first, count))
    game.end_by_close_boxes()


def close(screen, program, workdir):
    # The close box of the game window while "Pause" is open, then while the score box is.
    for box in ("pause", "score"):
        game = Game(screen, program, workdir)
        window = game.play_hard()
        if box == "pause":
            screen.keys("p")
        else:
            while not screen.boxes(game.pid):
                screen.keys("Down", "Down", "Down")
                time.sleep(0.03)
        game.wait_for(lambda: screen.boxes(game.pid), box + " box")
        screen.close_box(window)
        time.sleep(1)
        if game.alive():
            # The box holds the window: closing the box lets the game go on, or end.
            screen.keys("Return")
            game.wait_for(lambda: not screen.boxes(game.pid), "the box to close")
            if box == "score":
                game.play_hard()
            time.sleep(0.3)
            if game.alive():
                game.expect_ticking()
                log("close: with the %s box open the close box waited for it; the game ticks"
                    % box)
                game.end_by_close_boxes()
        else:
            status = game.wait_exit()
            if status != 0:
                raise Failure("closing with the %s box open ended with status %d" % (box, status))
            log("close: with the %s box open the close box ended the program" % box)
    # The plain close boxes: the game window's during a game, and the start window's.
    for which in (GAME_TITLE, START_TITLE):
        game = Game(screen, program, workdir)
        if which == GAME_TITLE:
            game.play_hard()
            time.sleep(0.5)
        screen.close_box(screen.windows(which)[0])
        status = game.wait_exit()
        if status != 0:
            raise Failure("the close box of %r ended the program with status %d" % (which, status))
        log("close: the close box of %r ended the program with status 0" % which)


def sigterm(screen, program, workdir):
    # During play, and while the "Pause" box holds the game.
    for moment in ("play", "pause"):
        game = Game(screen, program, workdir)
        game.play_hard()
        time.sleep(1)
        screen.keys("Left", "Up", "Right")
        if moment == "pause":
            screen.keys("p")
            game.wait_for(lambda: screen.boxes(game.pid), "pause box")
        game.process.send_signal(signal.SIGTERM)
        status = game.wait_exit()
        if status != 0:
            raise Failure("SIGTERM during %s ended the program with status %d" % (moment, status))
        log("sigterm: during %s the program ended with status 0" % moment)


# The exit status that the test's SKIP_RETURN_CODE names.
SKIPPED = 77


def main():
    if len(sys.argv) != 4 or sys.argv[3] not in ("storm", "games", "close", "sigterm"):
        print(__doc__, file=sys.stderr)
        return 2
    program, workdir, scenario = os.path.abspath(sys.argv[1]), sys.argv[2], sys.argv[3]
    for tool in ("Xvfb", "xdotool", "xwininfo", "import"):
        if shutil.which(tool) is None:
            print(f"skipped: {tool} is not installed (scripts/setup test installs it)")
            return SKIPPED
    shutil.rmtree(workdir, ignore_errors=True)
    os.makedirs(workdir)
    workdir = os.path.abspath(workdir)
    screen = Screen()
    try:
        globals()[scenario](screen, program, workdir)
    except Failure as failure:
        log("FAILED", scenario + ":", failure)
        return 1
    finally:
        for process in STARTED:
            if process.poll() is None:
                process.kill()
                process.wait()
        screen.close()
    reports = sanitizer_reports(workdir)
    if reports:
        for report in reports:
            log("sanitizer report", report)
            with open(report) as text:
                print(text.read())
        return 1
    log("passed", scenario)
    return 0


if __name__ == "__main__":
    sys.exit(main())
