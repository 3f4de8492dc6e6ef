#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real game on a real desktop's compositor, started headless for the test.

Each launcher next to this file starts one compositor (and its own X server) and hands it to
main(), which plays the same scenario on it, TUMBLET_DESKTOP_RUNS times (3 by default), each
time with a fresh program:

  start     the start window shows at its laid-out client size
  enter     Enter opens the game window, at its size
  arrows    Left and Right move the falling piece, with no click first
  pause     P opens the "Pause" box over the game window, and the field holds
  held      a close request for the game window while the box is open is ignored: both
            windows stay and the game goes on once the box is closed
  close     the close request ends the program with status 0, in time
  quiet     the program printed nothing, and the sanitizers (if built in) reported nothing

Windows are found in the compositor's own tree where it offers one (the X server's under an X11
window manager, sway's), else in its screenshots by their colours. A launcher whose compositor
is not installed, or cannot start here, exits with 77 and says why.
"""

import glob
import os
import re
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
START_SIZE = (281, 255)
GAME_SIZE = (545, 423)
# The background of both windows, and the window colour of Qt's own style, which the body of a
# message box shows.
ORANGE = "#FFC080"
BOX_BODY = "#EFEFEF"
# The field, inside the game window's client area: 10 columns by 25 rows of 16 pixels.
FIELD = (112, 8, 160, 400)
COLUMNS, ROWS = 10, 25
SKIP = 77
SUPPRESSIONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lsan.supp")


class Skip(Exception):
    pass


def log(*parts):
    print("desktop:", *parts, flush=True)


def wait_for(condition, what, seconds=20, alive=None):
    """Polls the condition until it gives something true, and returns that."""
    end = time.monotonic() + seconds
    while True:
        found = condition()
        if found:
            return found
        if alive is not None and not alive():
            raise Failure("the program ended while waiting for " + what)
        if time.monotonic() > end:
            raise Failure("no %s after %d s" % (what, seconds))
        time.sleep(0.1)


def need(*programs):
    """Skips the test, naming them, where programs are not installed: a name is looked for on
    PATH alone (never in the current folder), a path with a slash is taken as it stands."""
    missing = [p for p in programs if shutil.which(p) is None]
    if missing:
        raise Skip("not installed: " + ", ".join(missing))


def run(args, env=None, check=True, timeout=30, **kwargs):
    done = subprocess.run(args, env=env, capture_output=True, timeout=timeout, **kwargs)
    if check and done.returncode != 0:
        raise Failure("%s failed: %s" % (" ".join(args), done.stderr.decode().strip()))
    return done.stdout


class Rect:
    def __init__(self, x, y, width, height):
        self.x, self.y, self.width, self.height = x, y, width, height

    @property
    def size(self):
        return (self.width, self.height)

    def inside(self, other):
        return (other.x <= self.x and other.y <= self.y and
                self.x + self.width <= other.x + other.width and
                self.y + self.height <= other.y + other.height)

    def __eq__(self, other):
        return isinstance(other, Rect) and vars(self) == vars(other)

    def __repr__(self):
        return "%dx%d+%d+%d" % (self.width, self.height, self.x, self.y)


def trim_box(image_args):
    """The bounding box of the white pixels of a black and white picture made by ImageMagick,
    or None where there is none."""
    out = run(["convert"] + image_args + ["-format", "%@", "info:"], check=False).decode()
    found = re.fullmatch(r"(\d+)x(\d+)\+(-?\d+)\+(-?\d+)", out.strip())
    if not found:
        return None
    width, height, x, y = (int(n) for n in found.groups())
    return Rect(x, y, width, height) if width > 1 and height > 1 else None


def colour_box(shot, colour, within=None):
    """Where a colour lies in a screenshot (within a rectangle of it, if given)."""
    crop = ["-crop", repr(within), "+repage"] if within else []
    rect = trim_box([shot] + crop + ["-fill", "black", "+opaque", colour, "-fill", "white",
                                     "-opaque", colour])
    if rect and within:
        rect = Rect(rect.x + within.x, rect.y + within.y, rect.width, rect.height)
    return rect


def colour_outside(shot, colour, frame, before):
    """Where a colour lies in a screenshot outside a rectangle of it, in the pixels that
    differ from an earlier screenshot: what has opened since."""
    region = "%d,%d %d,%d" % (frame.x, frame.y, frame.x + frame.width - 1,
                              frame.y + frame.height - 1)
    return trim_box([shot, "-fill", "black", "+opaque", colour, "-fill", "white", "-opaque",
                     colour, "(", shot, before, "-compose", "difference", "-composite",
                     "-colorspace", "gray", "-threshold", "0", ")", "-compose", "multiply",
                     "-composite", "-compose", "over", "-fill", "black", "-draw",
                     "rectangle " + region])


def field(shot, client):
    """The field of a screenshot as 25 strings of 10 characters, the top row first: '.' for an
    empty (white) cell, 'X' for any other colour, each cell sampled at its middle."""
    x, y, width, height = FIELD
    pixels = run(["convert", shot, "-crop", "%dx%d+%d+%d" % (width, height, client.x + x,
                                                             client.y + y),
                  "+repage", "-filter", "point", "-resize", "%dx%d!" % (COLUMNS, ROWS),
                  "-depth", "8", "rgb:-"])
    if len(pixels) != COLUMNS * ROWS * 3:
        raise Failure("the field of %s could not be read" % shot)
    cells = ["." if pixels[i:i + 3] == b"\xff\xff\xff" else "X"
             for i in range(0, len(pixels), 3)]
    return ["".join(cells[r * COLUMNS:(r + 1) * COLUMNS]) for r in range(ROWS)]


def columns(rows):
    """The leftmost and rightmost columns (from 0) of the one piece on a field, or None while
    the field shows no piece, or more cells than a piece has (as before the window is drawn)."""
    filled = [c for row in rows for c, cell in enumerate(row) if cell == "X"]
    return (min(filled), max(filled)) if 1 <= len(filled) <= 4 else None


def title_glyphs(shot, client, bar_height):
    """The glyphs of a title bar above a client area, as column runs (left, right, top,
    bottom) of the pixels that differ from the bar's own colour."""
    top = max(client.y - bar_height, 0)
    pixels = run(["convert", shot, "-crop", "%dx%d+%d+%d" % (client.width, client.y - top,
                                                             client.x, top),
                  "+repage", "-colorspace", "gray", "-depth", "8", "gray:-"])
    width, height = client.width, client.y - top
    if height <= 0 or len(pixels) != width * height:
        return []
    # The bar's colour: the commonest grey of its middle row.
    middle = pixels[(height // 2) * width:(height // 2 + 1) * width]
    bar = max(set(middle), key=middle.count)
    ink = [[abs(pixels[r * width + c] - bar) > 60 for r in range(height)] for c in range(width)]
    runs, start = [], None
    for c in range(width + 1):
        inked = c < width and any(ink[c])
        if inked and start is None:
            start = c
        elif not inked and start is not None:
            rows = [r for k in range(start, c) for r in range(height) if ink[k][r]]
            runs.append((start, c - 1, min(rows), max(rows)))
            start = None
    return runs


def title_cut(glyphs):
    """Whether a title ends in an ellipsis: three dots, each at most 3 pixels across, on the
    baseline of the letters before them. A whole title here ends in a hyphen, above it."""
    letters = [g for g in glyphs if g[3] - g[2] >= 5]
    if len(glyphs) < 4 or not letters:
        return False
    baseline = max(g[3] for g in letters)
    dots = glyphs[-3:]
    return all(g[1] - g[0] <= 3 and g[3] - g[2] <= 3 and abs(g[3] - baseline) <= 2
               for g in dots)


class Program:
    """One run of the game: its output in a file, its sanitizer logs beside it."""

    def __init__(self, desktop, program, folder):
        self.folder = folder
        os.makedirs(folder, exist_ok=True)
        desktop.own(folder)
        self.output = os.path.join(folder, "output.log")
        env = desktop.game_env()
        env.update(sanitizer_env(desktop, folder, "WAYLAND_DISPLAY" in env))
        with open(self.output, "wb") as output:
            self.process = subprocess.Popen(desktop.as_user([desktop.reachable(program)]),
                                            env=env,
                                            stdout=output, stderr=subprocess.STDOUT,
                                            stdin=subprocess.DEVNULL, cwd=folder)

    def alive(self):
        return self.process.poll() is None

    def printed(self):
        with open(self.output, errors="replace") as output:
            return output.read()

    def end(self):
        if self.alive():
            self.process.kill()
        self.process.wait()


def sanitizer_env(desktop, folder, wayland):
    """Where the sanitizers of a sanitizer build write, and what they are told (the
    suppressions read from where the program's user can read them). On Wayland, Qt starts
    Mesa's EGL driver, which keeps what it allocates and is unloaded before the leak check:
    only the slow unwinder follows its stacks back to the library that it can be suppressed
    by."""
    asan = os.environ.get("ASAN_OPTIONS", "halt_on_error=1:detect_leaks=1")
    if wayland:
        asan += ":fast_unwind_on_malloc=0"
    ubsan = os.environ.get("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1")
    lsan = os.environ.get("LSAN_OPTIONS",
                          "suppressions=%s:print_suppressions=0" % SUPPRESSIONS)
    lsan = re.sub(r"(^|:)suppressions=([^:]+)",
                  lambda found: found[1] + "suppressions=" + desktop.reachable(found[2]), lsan)
    return {"ASAN_OPTIONS": asan + ":log_path=" + os.path.join(folder, "asan"),
            "UBSAN_OPTIONS": ubsan + ":log_path=" + os.path.join(folder, "ubsan"),
            "LSAN_OPTIONS": lsan}


class Desktop:
    """A compositor of the test's own. A launcher fills in how it starts, takes keys and
    screenshots, finds windows and asks a window to close."""

    name = "desktop"
    # Whether the titles above both windows must show whole, and how high the title bar is
    # above a client area, where the test reads a title.
    check_titles = False
    bar_height = 30
    # Whether the compositor places a box over the window it belongs to. A Wayland client
    # cannot place its windows: where a compositor places a box like any new window, the test
    # finds it anywhere on the screen.
    boxes_over_windows = True
    # What Qt says of the test's own tools, never of a player's desktop, line by line.
    test_tools_output = ()

    def closes_under_box(self, program):
        """Whether the desktop can ask the game window to close while its box holds the
        focus."""
        return True

    def __init__(self, work, close_window):
        self.work = work
        self.close_window = close_window
        self.processes = []
        self.shots = 0

    # What every desktop has ----------------------------------------------------------------
    def start(self):
        raise NotImplementedError

    def base_env(self):
        env = {k: v for k, v in os.environ.items()
               if k in ("PATH", "LANG", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS")}
        home = os.path.join(self.work, "home")
        os.makedirs(home, exist_ok=True)
        self.own(home)
        # The desktop's settings, caches and the game's own live in the test's folder.
        env.update(HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
                   XDG_CACHE_HOME=os.path.join(home, "cache"),
                   XDG_DATA_HOME=os.path.join(home, "data"),
                   XDG_RUNTIME_DIR=self.runtime, LC_ALL="C.UTF-8")
        return env

    def game_env(self):
        raise NotImplementedError

    def key(self, name):
        raise NotImplementedError

    def screenshot(self):
        raise NotImplementedError

    def windows(self, program):
        """The program's windows as {"start": Rect, "game": Rect, "box": Rect} (client areas),
        for those that show; None where the desktop has no tree to read them from."""
        return None

    def request_close(self, program):
        """Asks the game window to close, as the desktop's close box does."""
        raise NotImplementedError

    def focused(self, program, which):
        """Whether one of the program's windows holds the keyboard focus; None where the
        desktop does not tell."""
        return None

    def game_picture(self, state):
        """A picture holding the game window, and where its client area lies in it."""
        return self.screenshot(), state["game"]

    def as_user(self, args):
        return args

    def reachable(self, path):
        """A file of the tree or the build, at a path that the programs started by as_user()
        can read and run."""
        return path

    def own(self, path):
        pass

    def spawn(self, args, env, log_name, **kwargs):
        logfile = open(os.path.join(self.work, log_name), "wb")
        process = subprocess.Popen(args, env=env, stdout=logfile, stderr=subprocess.STDOUT,
                                   stdin=subprocess.DEVNULL, **kwargs)
        self.processes.append(process)
        return process

    def stop(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()

    def logs(self):
        return sorted(glob.glob(os.path.join(self.work, "*.log")))

    def next_shot(self):
        self.shots += 1
        return os.path.join(self.work, "shots", "%04d.ppm" % self.shots)

    # What the steps read -------------------------------------------------------------------
    def find(self, program, which):
        """The client area of one of the program's windows, or None while it does not show."""
        tree = self.windows(program)
        if tree is not None:
            return tree.get(which)
        shot = self.screenshot()
        return self.find_in(shot, which)

    def find_in(self, shot, which, game=None):
        """One window found in a screenshot by its colours: the start and game windows by
        their background, the box by its body inside the game window."""
        if which in ("start", "game"):
            # Only one of the two shows at a time: the area of their background is the one
            # that shows, whatever its size (which the steps check). The game window is told
            # from the start window by being the larger.
            rect = colour_box(shot, ORANGE)
            if rect is None or (rect.width > START_SIZE[0] + 40) != (which == "game"):
                return None
            return rect
        game = game or self.find_in(shot, "game")
        if not game:
            return None
        rect = colour_box(shot, BOX_BODY, within=game)
        return rect if rect and rect.width >= 60 and rect.height >= 40 else None


# The steps ---------------------------------------------------------------------------------

def settled_window(desktop, program, which, what):
    """A window once it shows at the same place twice in a row: a desktop may move a new
    window once more after it first shows (sway centres it once its size is known)."""
    seen = [None]

    def settled():
        rect = desktop.find(program, which)
        same = rect is not None and rect == seen[0]
        seen[0] = rect
        return rect if same else None

    return wait_for(settled, what, 30, program.alive)


def expect_client_size(window, size, what):
    if window.size != size:
        raise Failure("the %s's client area is %dx%d, not %dx%d" % ((what,) + window.size + size))


def step_start(desktop, program, state):
    start = settled_window(desktop, program, "start", "start window")
    expect_client_size(start, START_SIZE, "start window")
    state["start"] = start
    log("start window", start)
    if desktop.check_titles:
        expect_start_title(desktop, program, state)


def step_enter(desktop, program, state):
    wait_for(lambda: desktop.focused(program, "start") is not False,
             "keyboard focus in the start window", 20, program.alive)
    desktop.key("Return")
    game = settled_window(desktop, program, "game", "game window after Enter")
    state["game_id"] = (desktop.windows(program) or {}).get("game_id")
    expect_client_size(game, GAME_SIZE, "game window")
    state["game"] = game
    log("game window", game)
    if desktop.check_titles:
        expect_titles_whole(desktop, program, state)


def field_now(desktop, state):
    shot, client = desktop.game_picture(state)
    state["last_field"] = (shot, field(shot, client))
    return state["last_field"][1]


def last_field(state):
    """The field last read, for a failure's message."""
    shot, rows = state.get("last_field", ("no screenshot", []))
    return "\nthe field last seen, in %s:\n%s" % (shot, "\n".join(rows))


def step_arrows(desktop, program, state):
    # A tick only lowers the piece, so its columns tell a shift.
    try:
        was = wait_for(lambda: columns(field_now(desktop, state)), "piece on the field", 20,
                       program.alive)
        for key, step in (("Left", -1), ("Right", 1), ("Right", 1)):
            want = (was[0] + step, was[1] + step)
            desktop.key(key)
            wait_for(lambda: columns(field_now(desktop, state)) == want,
                     "piece in columns %d-%d after %s from %d-%d" % (want + (key,) + was), 10,
                     program.alive)
            was = want
    except Failure as failure:
        raise Failure(str(failure) + last_field(state))
    log("Left and Right moved the piece")


def box_over_game(desktop, program, state):
    """The box and the game window once a box shows over it."""
    tree = desktop.windows(program)
    if tree is not None:
        return tree.get("box"), tree.get("game")
    shot = desktop.screenshot()
    game = desktop.find_in(shot, "game")
    box = desktop.find_in(shot, "box", game) if game else None
    state["shot"] = shot
    return box, game


def expect_box_inside(desktop, program, state, what):
    box, game = box_over_game(desktop, program, state)
    if game != state["game"]:
        raise Failure("%s: the game window is at %s, not %s" % (what, game, state["game"]))
    if not box and not desktop.boxes_over_windows and "shot" in state:
        frame = Rect(game.x - 8, game.y - 60, game.width + 16, game.height + 68)
        box = colour_outside(state["shot"], BOX_BODY, frame, state["before_box"])
        if not box:
            raise Failure("%s: no box shows" % what)
        return box
    if not box:
        stray = ""
        if "shot" in state:
            frame = Rect(game.x - 8, game.y - 60, game.width + 16, game.height + 68)
            stray = "; a box's colour shows at %s" % colour_outside(
                state["shot"], BOX_BODY, frame, state["before_box"])
        raise Failure("%s: no box over the game window%s" % (what, stray))
    if not box.inside(game):
        raise Failure("%s: the box at %s is not inside the game window at %s"
                      % (what, box, game))
    return box


def step_pause(desktop, program, state):
    state["before_box"] = desktop.screenshot()
    desktop.key("p")

    def shown():
        box, game = box_over_game(desktop, program, state)
        if box is not None or game is None or "shot" not in state:
            return box is not None
        frame = Rect(game.x - 8, game.y - 60, game.width + 16, game.height + 68)
        stray = colour_outside(state["shot"], BOX_BODY, frame, state["before_box"])
        return stray is not None and stray.width >= 60 and stray.height >= 40

    wait_for(shown, "Pause box", 20, program.alive)
    box = expect_box_inside(desktop, program, state, "P")
    # The last frame painted before the box opened may still be on its way to the screen:
    # the field has settled once two readings a tick apart agree, which a game that goes on
    # under the box never gives.
    readings = [field_now(desktop, state)]

    def settled():
        time.sleep(0.3)
        readings.append(field_now(desktop, state))
        return readings[-1] == readings[-2]

    wait_for(settled, "field at rest under the Pause box", 5, program.alive)
    time.sleep(1.2)  # more than four ticks at Easy: shows that nothing moves
    if field_now(desktop, state) != readings[-1]:
        raise Failure("the field moved while the Pause box was open")
    state["box"] = box
    if box.inside(state["game"]):
        log("the Pause box at", box, "inside the game window; the field holds")
    else:
        log("the Pause box at", box, "where %s places it, outside the game window; the field "
            "holds" % desktop.name)


def close_box_and_go_on(desktop, program, state):
    """OK closes the box, and the game goes on: the field changes once the box is gone from
    over it."""
    desktop.key("Return")  # OK
    wait_for(lambda: box_over_game(desktop, program, state)[0] is None, "box closed", 20,
             program.alive)
    held = field_now(desktop, state)
    wait_for(lambda: field_now(desktop, state) != held, "game going on after the box", 20,
             program.alive)


def step_held(desktop, program, state):
    if not desktop.closes_under_box(program):
        log("%s cannot ask the window under the box to close: only the box closes" %
            desktop.name)
        close_box_and_go_on(desktop, program, state)
        return
    desktop.request_close(program)
    time.sleep(1)  # time for a close to be carried out: shows that none is
    if not program.alive():
        raise Failure("a close request with the Pause box open ended the program (status %s)"
                      % program.process.returncode)
    expect_box_inside(desktop, program, state, "after the close request")
    close_box_and_go_on(desktop, program, state)
    log("the close request with the box open was ignored; the game goes on")


def step_close(desktop, program, state):
    desktop.request_close(program)
    try:
        status = program.process.wait(timeout=15)
    except subprocess.TimeoutExpired:
        raise Failure("the program did not end within 15 s of the close request")
    if status != 0:
        raise Failure("the close request ended the program with status %d" % status)
    log("the close request ended the program with status 0")


def step_quiet(desktop, program, state):
    printed = "".join(line for line in program.printed().splitlines(keepends=True)
                      if line.rstrip("\n") not in desktop.test_tools_output)
    if printed:
        raise Failure("the program printed:\n" + printed)
    reports = sorted(glob.glob(os.path.join(program.folder, "asan*")) +
                     glob.glob(os.path.join(program.folder, "ubsan*")))
    for report in reports:
        with open(report, errors="replace") as text:
            log("sanitizer report", report, "\n" + text.read())
    if reports:
        raise Failure("the sanitizers reported")


def title_groups(shot, client, bar_height):
    """The glyphs of a title bar in groups: glyphs less than 12 pixels apart count as one (a
    title's words are), so that the title, the icon and the buttons stay apart where there is
    room between them."""
    groups = []
    for glyph in title_glyphs(shot, client, bar_height):
        if groups and glyph[0] - groups[-1][-1][1] < 12:
            groups[-1].append(glyph)
        else:
            groups.append([glyph])
    return groups


def title_room(groups, width):
    """The title (the group nearest the middle of the bar) and the room on its left and right,
    up to the next group (an icon, a button) or the end of the bar."""
    if not groups:
        return [], 0, 0
    index = min(range(len(groups)),
                key=lambda i: abs((groups[i][0][0] + groups[i][-1][1]) / 2 - width / 2))
    title = groups[index]
    left = title[0][0] - (groups[index - 1][-1][1] + 1 if index > 0 else 0)
    right = (groups[index + 1][0][0] if index + 1 < len(groups) else width) - title[-1][1] - 1
    return title, left, right


def title_fault(shot, client, bar_height):
    """What is wrong with the title above a client area, or None when it shows whole: room to
    spare on both sides and no ellipsis at its end. A title cut by the bar's buttons runs into
    them. Also gives the title's width and room."""
    title, left, right = title_room(title_groups(shot, client, bar_height), client.width)
    width = title[-1][1] - title[0][0] + 1 if title else 0
    if width < 100:
        return "no title shows above it (%d pixels of text)" % width, (width, left, right)
    if title_cut(title):
        return "its title is cut short: it ends in an ellipsis", (width, left, right)
    if min(left, right) < 12:
        return ("its title (%d pixels) is cut short: %d and %d pixels from what stands beside "
                "it" % (width, left, right)), (width, left, right)
    return None, (width, left, right)


def wait_for_title(desktop, program, state, which, whole):
    """The glyphs of a window's title once it shows, as the title check given accepts it: a
    desktop may draw its frame a moment after the window."""
    faults = []

    def shown():
        shot = desktop.screenshot()
        fault = whole(shot)
        faults.append(fault)
        return None if fault else title_room(title_groups(shot, state[which],
                                                          desktop.bar_height),
                                             state[which].width)

    try:
        return wait_for(shown, "title of the %s window" % which, 10, program.alive)
    except Failure:
        raise Failure("the %s window: %s" % (which, faults[-1]))


def expect_start_title(desktop, program, state):
    def shows(shot):
        title, _, _ = title_room(title_groups(shot, state["start"], desktop.bar_height),
                                 state["start"].width)
        width = title[-1][1] - title[0][0] + 1 if title else 0
        return None if width >= 100 else "no title shows above it"

    state["start_title"] = wait_for_title(desktop, program, state, "start", shows)[0]


def same_letters(start, game):
    """Whether the glyph widths of "Mire-Knights - Tumblet" match those of "Mire-Knights
    -Tumblet" (the game title but its closing hyphen), within a pixel each: the same, but that
    the hyphen and the T, which touch in the game title, stand apart in the start title."""
    def same(a, b):
        return len(a) == len(b) and all(abs(x - y) <= 1 for x, y in zip(a, b))

    if len(start) != len(game) + 1:
        return False
    split = next((i for i, (x, y) in enumerate(zip(start, game)) if abs(x - y) > 1), len(game))
    return (split < len(game) and same(start[:split], game[:split]) and
            same(start[split + 2:], game[split + 1:]) and
            abs(start[split] + start[split + 1] - game[split]) <= 2)


def expect_titles_whole(desktop, program, state):
    """The game window's title shows whole (in the middle of its wide bar, no ellipsis); the
    start window's, narrower, shows the same glyphs but the game title's closing hyphen: the
    same letters in the same title font, none cut off by the buttons."""
    game, left, right = wait_for_title(
        desktop, program, state, "game",
        lambda shot: title_fault(shot, state["game"], desktop.bar_height)[0])
    start = state["start_title"]
    widths = [[g[1] - g[0] for g in title] for title in (start, game[:-1])]
    if not same_letters(*widths):
        raise Failure("the start window's title is not whole: its glyphs are %s pixels wide, "
                      "where the same letters in the game window's title are %s"
                      % tuple(widths))
    log("both titles show whole: the game window's %d pixels wide, %d and %d to spare; the "
        "start window's the same %d glyphs" % (game[-1][1] - game[0][0] + 1, left, right,
                                               len(start)))


STEPS = [step_start, step_enter, step_arrows, step_pause, step_held, step_close, step_quiet]


def play(desktop, program_path, round_number, steps):
    folder = os.path.join(desktop.work, "run%d" % round_number)
    shutil.rmtree(folder, ignore_errors=True)
    program = Program(desktop, program_path, folder)
    state = {}
    try:
        for step in steps:
            step(desktop, program, state)
    finally:
        program.end()


def main(desktop_class):
    if len(sys.argv) != 4:
        print("usage: %s PROGRAM CLOSE_WINDOW WORKDIR" % sys.argv[0], file=sys.stderr)
        return 2
    program_path, close_window, work = (os.path.abspath(a) for a in sys.argv[1:])
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(os.path.join(work, "shots"))
    runs = int(os.environ.get("TUMBLET_DESKTOP_RUNS", "3"))
    desktop = desktop_class(work, close_window)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    try:
        desktop.start()
        for number in range(1, runs + 1):
            log("%s: run %d of %d" % (desktop.name, number, runs))
            play(desktop, program_path, number, STEPS)
    except Skip as skip:
        print("SKIPPED: %s: %s" % (desktop.name, skip), flush=True)
        return SKIP
    except Failure as failure:
        log("FAILED", desktop.name + ":", failure)
        for path in desktop.logs():
            with open(path, errors="replace") as text:
                content = text.read()
            if content:
                print("--- %s (last lines)\n%s" % (path, "\n".join(content.splitlines()[-15:])))
        return 1
    finally:
        desktop.stop()
    log("passed", desktop.name, "%d runs" % runs)
    return 0


# The kinds of desktop the launchers start ---------------------------------------------------

def start_xvfb(desktop, size="1280x800"):
    """An X server of the test's own on a free display; returns its DISPLAY."""
    need("Xvfb")
    log = open(os.path.join(desktop.work, "xvfb.log"), "wb")
    server, display = xserver.start_xvfb(size, log)
    desktop.processes.append(server)
    return display


def start_session_bus(desktop, env, log_name="dbus.log"):
    """A D-Bus session bus of the test's own, as desktops expect one; sets its address."""
    need("dbus-daemon")
    read_end, write_end = os.pipe()
    desktop.spawn(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                   "--print-address=%d" % write_end], env, log_name, pass_fds=(write_end,))
    os.close(write_end)
    env["DBUS_SESSION_BUS_ADDRESS"] = xserver.read_line(read_end, "the session bus")


class X11Desktop(Desktop):
    """A window manager on an X server of the test's own: the X server's window tree is its
    tree, and the close box sends WM_DELETE_WINDOW."""

    wm = []  # the window manager's command

    def start(self):
        need(self.wm[0], "xdotool", "xwininfo", "xprop", "import", "convert")
        self.runtime = os.path.join(self.work, "runtime")
        os.makedirs(self.runtime, mode=0o700, exist_ok=True)
        self.env = self.base_env()
        self.env["DISPLAY"] = start_xvfb(self)
        start_session_bus(self, self.env)
        self.spawn(self.wm, self.env, "wm.log")
        wait_for(self.wm_running, self.name + " managing the X server", 30)

    def wm_running(self):
        out = run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], self.env, check=False)
        return b"window id" in out

    def game_env(self):
        return dict(self.env, XDG_SESSION_TYPE="x11")

    def key(self, name):
        run(["xdotool", "key", name], self.env)

    def screenshot(self):
        shot = self.next_shot()
        run(["import", "-window", "root", shot], self.env)
        return shot

    def x_windows(self, program):
        out = run(["xdotool", "search", "--onlyvisible", "--pid", str(program.process.pid)],
                  self.env, check=False).decode()
        return [int(w) for w in out.split()]

    def windows(self, program):
        found = {}
        for window in self.x_windows(program):
            name = run(["xdotool", "getwindowname", str(window)], self.env,
                       check=False).decode().strip()
            info = run(["xwininfo", "-id", str(window)], self.env, check=False).decode()
            numbers = dict(re.findall(r"(Absolute upper-left [XY]|Width|Height):\s+(-?\d+)",
                                      info))
            if len(numbers) != 4 or "IsViewable" not in info:
                continue
            rect = Rect(*(int(numbers[k]) for k in ("Absolute upper-left X",
                                                    "Absolute upper-left Y", "Width",
                                                    "Height")))
            which = {GAME_TITLE: "game", START_TITLE: "start"}.get(name, "box")
            found[which] = rect
            found[which + "_id"] = window
        return found

    def request_close(self, program):
        window = self.windows(program).get("game_id")
        if window is None:
            raise Failure("no game window to close")
        run([self.close_window, str(window)], self.env)

    def focused(self, program, which):
        focus = run(["xdotool", "getwindowfocus"], self.env, check=False).decode().strip()
        return focus == str(self.windows(program).get(which + "_id"))

    def game_picture(self, state):
        """What the game drew in its window, as the X server holds it: a compositing window
        manager's screen can lag behind it by a frame or leave a cell of an earlier one."""
        shot = self.next_shot()
        run(["import", "-window", str(state["game_id"]), shot], self.env)
        return shot, Rect(0, 0, *GAME_SIZE)


class NestedDesktop(Desktop):
    """A Wayland compositor in a window of an X server of the test's own, as a desktop's
    developers run it: it takes its keys and pointer from that server, and its screen is that
    server's screen. It has no tree the test can read: windows are found by their colours."""

    socket = "tumblet-desktop"

    def start(self):
        need("xdotool", "import", "convert")
        self.runtime = os.path.join(self.work, "runtime")
        os.makedirs(self.runtime, mode=0o700, exist_ok=True)
        self.env = self.base_env()
        self.outer = dict(self.env, DISPLAY=start_xvfb(self))
        start_session_bus(self, self.outer)
        self.start_compositor()
        wait_for(lambda: os.path.exists(os.path.join(self.runtime, self.socket)),
                 self.name + "'s Wayland socket", 30)

    def start_compositor(self):
        raise NotImplementedError

    def game_env(self):
        env = dict(self.env, WAYLAND_DISPLAY=self.socket, QT_QPA_PLATFORM="wayland",
                   XDG_SESSION_TYPE="wayland")
        env["DBUS_SESSION_BUS_ADDRESS"] = self.outer["DBUS_SESSION_BUS_ADDRESS"]
        return env

    def key(self, name):
        run(["xdotool", "key", name], self.outer)

    def click(self, x, y):
        run(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "1"], self.outer)

    def screenshot(self):
        shot = self.next_shot()
        run(["import", "-window", "root", shot], self.outer)
        return shot

    def inner_x_window(self, program):
        """The game window's id on the compositor's XWayland, where the program runs on it."""
        inner = self.game_env()
        if "DISPLAY" not in inner:
            return None
        out = run(["xdotool", "search", "--onlyvisible", "--pid", str(program.process.pid),
                   "--name", "^%s$" % GAME_TITLE], inner, check=False).decode().split()
        return int(out[0]) if out else None

    def request_close(self, program):
        window = self.inner_x_window(program)
        if window is not None:
            run([self.close_window, str(window)], self.game_env())
        else:
            self.close_native(program)

    def close_native(self, program):
        """The close box of the title bar that Qt draws itself where the compositor draws
        none: at the bar's right end."""
        game = self.find(program, "game")
        if not game:
            raise Failure("no game window to close")
        self.click(game.x + game.width - 14, game.y - 16)
