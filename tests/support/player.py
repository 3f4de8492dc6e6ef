# SPDX-FileCopyrightText: 2027 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
"""The player of every test that plays the real program, natively and under Wine: it presses
the keys, watches the field through field_watch (a program of this machine, which reads the X
screen a few hundred times a second) and knows what each key and each tick must do to it. The
score it never reads off the screen: it counts what the landings and the rows it saw make, and
compares that with what the program says in its score box, as each platform tells a screen
reader.

The platform is a desk: NativeDesk (the X windows, and the score box read over AT-SPI) or
WineDesk (the windows as window_styles lists them, and the score box read through UI
Automation by accessibility_tree). Under Wine the tests call it as a program:

    player.py wine WINDOW_STYLES [--field-watch FIELD_WATCH] [--reader ACCESSIBILITY_TREE] STEP...

with DISPLAY and WINEPREFIX set; the steps are played in order:
    open KEY   presses KEY on the start window, which holds the focus, and takes the game
               window that opens (FIELD_WATCH watches its field)
    keys       the keys' effects on the first piece of the game, its Pause box and its drop
    pace NAME  the game runs at the pace of the difficulty NAME ("Easy", "Medium" or "Hard")
    end        drops every piece where it enters until the score box shows, and reads its
               text (by ACCESSIBILITY_TREE)
    pause      P on the game window: the Pause box shows as it must, and stays open
"""
import argparse
import os
import re
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
import xserver  # noqa: E402
from harness import (FIELD, FIELD_CELLS, GAME_SIZE, GAME_TITLE, PACE_LEAST_EASY,  # noqa: E402
                     PACE_LEAST_MEDIUM, START_TITLE, Failure, log)

COLUMNS, ROWS = FIELD_CELLS
# What the game scores, as the README tells the player: 10 points a landing, 150 a row.
POINTS_PER_PIECE = 10
POINTS_PER_ROW = 150
# The words of the score box before the score, in the English that the tests' programs speak.
SCORE_BOX = re.compile(r"Your score was (-?\d+)")
PIECE_CELLS = 4
# How long a key's effect, or the tick after a landing, may take to show on a busy machine.
EFFECT_SECONDS = 10
# How often the player looks again while it waits: far more often than a row falls at "Hard".
POLL_SECONDS = 0.01
# The greedy player places pieces while the stack is at most this high: far enough below where
# pieces enter for a piece to turn and move on its way down, even on a busy machine.
PLACED_ROWS = 14
# The rows a piece may fall between a look at it and its key's effect on a busy machine: a key
# goes only where the piece can fall that far and stay free.
FALL_ROWS = 3
# Where each piece enters, the field's rows from 0 at the bottom: a new piece that meets the
# stack there ends the game.
ENTRY_COLUMNS = range(3, 7)
ENTRY_ROWS = range(ROWS - 3, ROWS)
# How long the Pause box must hold the field: more than four ticks at "Easy".
HELD_SECONDS = 1.2
# How long the field must stay still once the Pause box shows for the box to count as drawn:
# more than a tick at "Easy", which a game that went on would show.
STILL_SECONDS = 0.3
# The seconds of a game whose pace is timed.
PACE_SECONDS = 2


# A field is a frozenset of its coloured cells, (column, row), from 0 at the left and the bottom.
def field_of(rows):
    """The field of field_watch's line: its rows, the top one first, '/' between them."""
    return frozenset((column, ROWS - 1 - row) for row, cells in enumerate(rows.split("/"))
                     for column, cell in enumerate(cells) if cell == "X")


def drawn(cells):
    """Cells as the field's rows, the top row first: what a failure shows."""
    return "\n".join("".join("X" if (c, r) in cells else "." for c in range(COLUMNS))
                     for r in reversed(range(ROWS)))


# A shape is a frozenset of cells moved to the bottom left corner.
def shape_of(cells):
    left = min(c for c, _ in cells)
    bottom = min(r for _, r in cells)
    return frozenset((c - left, r - bottom) for c, r in cells)


def turned(shape):
    """The shape a quarter turn clockwise, as Up turns a piece."""
    return shape_of(frozenset((r, -c) for c, r in shape))


def left_of(cells):
    return min(c for c, _ in cells)


def bottom_of(cells):
    return min(r for _, r in cells)


def top_of(cells):
    """The field's highest coloured row, from 1 at the bottom; 0 for an empty field."""
    return 1 + max((r for _, r in cells), default=-1)


def dropped(stack, shape, left):
    """Where a shape falling in the columns from LEFT comes to rest on the stack."""
    heights = {c: 1 + max([r for x, r in stack if x == c], default=-1) for c in range(COLUMNS)}
    bottom = max(heights[left + c] - r for c, r in shape)
    return frozenset((left + c, bottom + r) for c, r in shape)


def fallen(stack, cells):
    """Where a piece falling from its cells comes to rest: on the floor or on the stack."""
    while all(r > 0 and (c, r - 1) not in stack for c, r in cells):
        cells = frozenset((c, r - 1) for c, r in cells)
    return cells


def without_full_rows(stack):
    """The stack once its full rows have vanished and the rows above them moved down, and how
    many rows vanished."""
    full = {r for r in range(ROWS) if all((c, r) in stack for c in range(COLUMNS))}
    kept = frozenset((c, r - sum(1 for f in full if f < r)) for c, r in stack if r not in full)
    return kept, len(full)


def merit(stack, rows_cleared):
    """How good a stack is for the rows to come: rows cleared, low, without holes, even."""
    heights = [1 + max([r for x, r in stack if x == c], default=-1) for c in range(COLUMNS)]
    holes = sum(1 for c in range(COLUMNS) for r in range(heights[c]) if (c, r) not in stack)
    bumps = sum(abs(a - b) for a, b in zip(heights, heights[1:]))
    return 0.76 * rows_cleared - 0.51 * sum(heights) - 0.36 * holes - 0.18 * bumps


def orientations(shape):
    """The shapes a piece takes as Up turns it, starting with its own: 1, 2 or 4."""
    found = [shape]
    while turned(found[-1]) not in found:
        found.append(turned(found[-1]))
    return found


def best_place(stack, shape):
    """The number of turns and the left column of the best place for a piece."""
    places = []
    for turns, form in enumerate(orientations(shape)):
        width = 1 + max(c for c, _ in form)
        for left in range(COLUMNS - width + 1):
            landed = dropped(stack, form, left)
            kept, rows = without_full_rows(stack | landed)
            places.append((merit(kept, rows), -turns, -left, turns, left))
    return max(places)[3:]


def difficulty_of(pace):
    """The difficulty whose tick is nearest to a pace in ms a row, by ratio."""
    if pace >= PACE_LEAST_EASY:
        return "Easy"
    return "Medium" if pace >= PACE_LEAST_MEDIUM else "Hard"


class FieldWatch:
    """field_watch on the field at a rectangle of the screen, its lines read as they come: each
    change of the field, with the milliseconds since the watch began."""

    def __init__(self, program, rect, seconds=3600):
        self.process = subprocess.Popen(
            [program, str(seconds), str(rect.x), str(rect.y), "%dx%d" % rect.size,
             "%dx%d" % FIELD_CELLS, "%d,%d,%d" % harness.EMPTY_CELL],
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.changes = []
        # When the last change came, on this process's clock.
        self.changed_at = time.monotonic()
        self.ended = False
        self.lock = threading.Lock()
        self.reader = threading.Thread(target=self.read, daemon=True)
        self.reader.start()

    def read(self):
        for line in self.process.stdout:
            ms, rows = line.split()
            with self.lock:
                self.changes.append((int(ms), field_of(rows)))
                self.changed_at = time.monotonic()
        self.ended = True

    def still_for(self):
        """The seconds since the field last changed."""
        with self.lock:
            return time.monotonic() - self.changed_at

    def count(self):
        with self.lock:
            return len(self.changes)

    def since(self, index):
        """The changes from the one of that index on, as (ms, field)."""
        with self.lock:
            return self.changes[index:]

    def cells(self):
        """The field as last seen."""
        with self.lock:
            if self.changes:
                return self.changes[-1][1]
        if self.ended:
            raise Failure("field_watch ended: %s" % self.process.stderr.read().strip())
        return frozenset()

    def stop(self):
        self.process.terminate()
        self.process.wait()


class Player:
    """One game on the screen, and what the player knows of it: the stack it built, the pieces
    landed and the rows cleared, from which the score follows."""

    def __init__(self, desk, field_watch):
        self.desk = desk
        self.field_watch = field_watch
        self.watch = None
        self.window = None

    def open(self, *keys, by=None):
        """Presses the keys on the start window (or does what BY does) and takes the game window
        that opens, at its size: a new game, watched from then on. Returns when the keys went."""
        self.close_watch()
        pressed = time.monotonic()
        if by is None:
            self.desk.key(*keys)
        else:
            by()
        self.window = self.desk.game_window()
        self.watch = FieldWatch(self.field_watch, FIELD.moved(*self.desk.client_origin(
            self.window)))
        self.stack = frozenset()
        self.landed = self.cleared = 0
        self.seen = frozenset()
        return pressed

    def close_watch(self):
        if self.watch is not None:
            self.watch.stop()
            self.watch = None

    def score(self):
        return POINTS_PER_PIECE * self.landed + POINTS_PER_ROW * self.cleared

    def look(self):
        self.seen = self.watch.cells()
        return self.seen

    def piece_in(self, cells):
        """The falling piece of a field: its cells besides the stack, or None where the field
        does not show the stack and one piece."""
        extra = cells - self.stack
        return extra if self.stack <= cells and len(extra) == PIECE_CELLS else None

    def piece(self):
        return self.piece_in(self.look())

    def wait(self, condition, what, seconds=EFFECT_SECONDS):
        end = time.monotonic() + seconds
        while True:
            found = condition()
            if found:
                return found
            if time.monotonic() > end:
                raise Failure("no %s after %g s; the field showed\n%s"
                              % (what() if callable(what) else what, seconds, drawn(self.seen)))
            time.sleep(POLL_SECONDS)

    def next_piece(self):
        """Waits for the next piece over the stack; returns it, or None once a box shows."""
        def shown():
            piece = self.piece()
            if piece is not None:
                return piece
            return "box" if self.desk.box() else None
        found = self.wait(shown, lambda: "piece over the stack after %d landings, %d rows "
                          "cleared" % (self.landed, self.cleared))
        return None if found == "box" else found

    def free(self, cells):
        """Whether cells can take their place, and fall FALL_ROWS rows from it, in the field
        without meeting the stack: then a key pressed now has its effect before the piece can
        rest, however late the game reads it."""
        return all(0 <= c < COLUMNS and r - fall >= 0 and (c, r - fall) not in self.stack
                   for c, r in cells for fall in range(FALL_ROWS + 1))

    def key(self, name, expected, what):
        """Presses a key and waits for its effect on the piece: a test of the piece's cells."""
        self.desk.key(name)

        def effect():
            piece = self.piece()
            return piece if piece and expected(piece) else None
        return self.wait(effect, what)

    def shift(self, piece, name, step):
        return self.key(name, lambda p: shape_of(p) == shape_of(piece) and
                        left_of(p) == left_of(piece) + step,
                        "move of the piece by %s from column %d" % (name, left_of(piece) + 1))

    def can_shift(self, piece, step):
        return self.free(piece) and self.free(frozenset((c + step, r) for c, r in piece))

    def turn(self, piece):
        return self.key("Up", lambda p: shape_of(p) == turned(shape_of(piece)),
                        "quarter turn of the piece by Up")

    def can_turn(self, piece):
        """A piece that has not moved sideways turns inside its square of 4 by 4 cells in the
        columns where it entered, which holds it: free while the cells that square may take
        are, wherever in them the piece lies."""
        top = max(r for _, r in piece)
        return self.free(frozenset((c, r) for c in ENTRY_COLUMNS
                                   for r in range(top - (PIECE_CELLS - 1),
                                                  bottom_of(piece) + PIECE_CELLS)
                                   if r < ROWS))

    def drop(self, piece):
        """Down, and the piece seen where it rests, at once: not row by row as it falls.
        Returns where it rests and the row it fell from."""
        rest = fallen(self.stack, piece)
        start = bottom_of(piece)
        index = self.watch.count()
        self.desk.key("Down")
        # The tick after the drop may come before a look: the piece is then part of the stack
        # already.
        self.wait(lambda: self.piece() == rest or self.landing_shown(rest),
                  "rest of the piece after Down")
        passed = {bottom_of(found) for found in
                  (self.piece_in(cells) for _, cells in self.watch.since(index))
                  if found and shape_of(found) == shape_of(piece) and
                  bottom_of(rest) < bottom_of(found) < start}
        between = start - bottom_of(rest) - 1
        if between >= 2 and len(passed) == between:
            raise Failure("Down did nothing: the piece fell row by row, from row %d to %d"
                          % (start + 1, bottom_of(rest) + 1))
        return rest, start

    def landing_shown(self, rest):
        kept, _ = without_full_rows(self.stack | rest)
        cells = self.look()
        return kept <= cells and len(cells - kept) <= PIECE_CELLS and cells != self.stack | rest

    def land(self, rest, how):
        """Takes a landing into the stack and the score; what the field shows is checked at the
        next piece, which must show over the stack with its full rows gone."""
        self.stack, rows = without_full_rows(self.stack | rest)
        self.landed += 1
        self.cleared += rows
        log("piece %d: %s%s; the score: %d" % (
            self.landed, how, ", %d row%s cleared" % (rows, "" if rows == 1 else "s") if rows
            else "", self.score()))

    def let_land(self, piece, why, drop=True):
        """Lets the piece land from where it is: Down while it has rows to fall, which must
        bring it to rest at once, else the tick that comes anyway, so that Down never reaches
        the piece after it."""
        if drop and self.free(piece):
            rest, start = self.drop(piece)
            return self.land(rest, "%s, dropped from row %d" % (why, start + 1))
        self.land(fallen(self.stack, piece),
                  "%s, left to land from row %d" % (why, bottom_of(piece) + 1))

    def place(self, piece):
        """Turns and moves the piece to the best place for it, and drops it there; where the
        piece has come too near the stack for the next key, it lands from where it is."""
        turns, left = best_place(self.stack, shape_of(piece))
        for _ in range(turns):
            if not self.can_turn(piece):
                return self.let_land(piece, "too near the stack to turn")
            piece = self.turn(piece)
        while left_of(piece) != left:
            step = 1 if left > left_of(piece) else -1
            if not self.can_shift(piece, step):
                return self.let_land(piece, "too near the stack to move")
            piece = self.shift(piece, "Right" if step > 0 else "Left", step)
        rest, start = self.drop(piece)
        self.land(rest, "%d turn%s, to column %d, dropped from row %d onto row %d"
                  % (turns, "" if turns == 1 else "s", left + 1, start + 1, bottom_of(rest) + 1))

    def play_the_keys(self, pressed):
        """The first piece of a game opened at "Easy" by keys pressed at PRESSED: it enters at
        the top; Left and Right move it a column; Up turns it a quarter turn; P holds the field
        under a box until Enter closes the box and the game goes on; Down drops it at once."""
        piece = self.next_piece()
        if piece is None:
            raise Failure("the game ended before its first piece")
        # The watch began after the keys: a piece that came before it may have fallen a row
        # for each tick since them.
        ms = (time.monotonic() - pressed) * 1000
        if top_of(piece) < ROWS - 2 - ms / PACE_LEAST_EASY:
            raise Failure("the first piece is not at the top: its top row is %d %d ms after "
                          "the keys\n%s" % (top_of(piece), ms, drawn(piece)))
        piece = self.shift(piece, "Left", -1)
        piece = self.shift(piece, "Right", 1)
        piece = self.shift(piece, "Right", 1)
        if turned(shape_of(piece)) == shape_of(piece):  # the square does not turn
            self.desk.key("Up")
            self.wait(lambda: self.piece() is not None and shape_of(self.piece()) ==
                      shape_of(piece), "square after Up")
        else:
            piece = self.turn(piece)
        self.pause()
        self.drop_and_land(self.wait(self.piece, "piece after the Pause box"))

    def pause(self):
        """P: a box that holds the field while it is open, until Enter closes it and the game
        goes on. The box may stand over the field, which the watch then sees as it draws."""
        self.desk.key("p")
        box = self.wait(self.desk.box, "box after P")
        self.desk.pause_box_shown(box)
        try:
            self.wait(lambda: self.watch.still_for() >= STILL_SECONDS,
                      "still field under the Pause box")
        except Failure as failure:
            raise Failure("the field moved while the Pause box was open: %s" % failure)
        index = self.watch.count()
        time.sleep(HELD_SECONDS)
        if self.watch.count() != index:
            raise Failure("the field moved while the Pause box was open:\n%s"
                          % drawn(self.watch.cells()))
        self.desk.pause_box_held(box)
        self.desk.key("Return")  # OK
        self.wait(lambda: self.desk.box_gone(box), "close of the Pause box by Enter", 20)
        self.wait(lambda: self.watch.count() != index, "game going on after the Pause box")

    def drop_and_land(self, piece):
        rest, start = self.drop(piece)
        self.land(rest, "dropped from row %d onto row %d" % (start + 1, bottom_of(rest) + 1))

    def pace(self, index=None):
        """The pace of the game, in ms a row: the field watched for PACE_SECONDS (or as watched
        from its change of INDEX on), and the longest fall of one piece timed, from the change
        that shows it at its highest to the last before a new piece enters above it."""
        if index is None:
            index = self.watch.count()
            time.sleep(PACE_SECONDS)
        rows = ms = top = highest = began = 0
        for at, cells in self.watch.since(index):
            if not cells:
                continue
            if top_of(cells) > top:
                began, highest = at, top_of(cells)
            top = top_of(cells)
            if highest - top > rows:
                rows, ms = highest - top, at - began
        if rows < 3:
            raise Failure("no piece fell more than %d rows as the field was watched" % rows)
        return ms // rows

    def expect_pace(self, difficulty, chosen, index=None):
        """The game runs at the pace of DIFFICULTY, as CHOSEN chose it (see pace)."""
        pace = self.pace(index)
        log("%s: %d ms a row, %s" % (chosen, pace, difficulty_of(pace)))
        if difficulty_of(pace) != difficulty:
            raise Failure("%s: the pace of %s (%d ms a row), not %s"
                          % (chosen, difficulty_of(pace), pace, difficulty))

    def play_low(self, rows):
        """Places the pieces greedily until ROWS rows have vanished or the stack stands higher
        than PLACED_ROWS: some sequences of pieces beat any placer, and how many rows they let
        it fill is theirs to say. Returns the next piece, or None where the game ended."""
        piece = self.next_piece()
        while piece is not None and self.cleared < rows and top_of(self.stack) <= PLACED_ROWS:
            self.place(piece)
            piece = self.next_piece()
        return piece

    def play_to_the_end(self, piece=None, drop=True):
        """Drops each piece where it enters (or lets it fall, where DROP is not set) until a
        new piece finds no room and the score box shows, over the game window, with the score
        that the landings and the rows made."""
        piece = piece or self.next_piece()
        while piece is not None:
            self.let_land(piece, "where it entered", drop)
            piece = self.next_piece()
        entry = frozenset((c, r) for c in ENTRY_COLUMNS for r in ENTRY_ROWS)
        if not self.stack & entry:
            raise Failure("the score box showed with room for the next piece: the stack\n%s"
                          % drawn(self.stack))
        if not self.desk.game_shown(self.window):
            raise Failure("the game window closed before the score box")
        said = self.wait(self.desk.score_said, "score box's text", 20)
        if said != "Your score was %d" % self.score():
            raise Failure("the score box says %r after %d landings and %d rows: the score is %d"
                          % (said, self.landed, self.cleared, self.score()))
        log("the score box shows after %d pieces, %d rows cleared: %r"
            % (self.landed, self.cleared, said))


class NativeDesk:
    """The program on an X server of this machine: its windows through xdotool and xwininfo,
    its boxes as the windows that take the focus from the game window, and the score box's text
    as a screen reader reads it over AT-SPI (the program runs with its accessibility on)."""

    def __init__(self, display, program):
        self.display = display
        self.program = program
        self.game = None

    def key(self, *names):
        self.display.key(*names)

    def game_window(self):
        # Qt 6.8 under the sanitizers has been seen to map the game window first at the start
        # window's size and then anew at its own: the window counts once a reading sees it at
        # its size, and a window that never comes to it fails.
        seen = []

        def shown():
            windows = self.display.windows(GAME_TITLE, pid=self.program.pid)
            rect = self.display.rect(windows[0]) if len(windows) == 1 else None
            if rect:
                seen.append(rect.size)
            return windows[0] if rect and rect.size == GAME_SIZE and \
                self.display.focus() == str(windows[0]) else None
        try:
            self.game = harness.wait_for(shown, "game window at its size, holding the focus",
                                         program=self.program)
        except Failure:
            if seen and seen[-1] != GAME_SIZE:
                raise Failure("the game window is %dx%d, not %dx%d" % (seen[-1] + GAME_SIZE))
            raise
        return self.game

    def client_origin(self, window):
        rect = harness.wait_for(lambda: self.display.rect(window), "the game window shown",
                                program=self.program)
        return rect.x, rect.y

    def box(self):
        """A window of the program other than the game window that holds the focus."""
        focus = self.display.focus()
        if not focus.isdigit() or int(focus) in (0, 1, self.game):
            return None
        focus = int(focus)
        if focus not in self.display.windows(pid=self.program.pid) or \
                self.display.title(focus) in (GAME_TITLE, START_TITLE):
            return None
        return focus

    def box_gone(self, box):
        return self.display.rect(box) is None

    def game_shown(self, window):
        return self.display.rect(window) is not None

    def pause_box_shown(self, box):
        pass

    def pause_box_held(self, box):
        if self.box_gone(box):
            raise Failure("the Pause box closed by itself")
        if not self.game_shown(self.game):
            raise Failure("the game window closed under the Pause box")

    def score_said(self):
        """The score box's text, as a screen reader reads the alert that the program shows."""
        import pyatspi
        from gi.repository import GLib
        try:
            for app in pyatspi.Registry.getDesktop(0):
                if app is None or app.get_process_id() != self.program.pid:
                    continue
                for window in app:
                    if window is not None and window.getRoleName() == "alert":
                        return next((text for text in texts_of(window)
                                     if SCORE_BOX.fullmatch(text)), None)
        except GLib.Error:  # a window gone while read
            pass
        return None


def texts_of(node):
    """The name and description of an accessible node and of every node under it."""
    yield node.name or ""
    yield node.description or ""
    for child in node:
        if child is not None:
            yield from texts_of(child)


# What the program's environment holds for a screen reader to read it: Qt's bridge to AT-SPI
# on, whether or not the desktop asks for it.
ACCESSIBLE = {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}


def listen_to_accessibility(env, log):
    """A session bus in ENV (xserver.py's), which starts the accessibility bus as a program asks
    for it, its messages into the open file LOG; this process's reader of the score box then
    reads the buses of the programs started with ENV. Returns the bus."""
    need_accessibility()
    bus = xserver.start_session_bus(env, log)
    os.environ.update({name: env[name] for name in
                       ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR")})
    return bus


BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


def need_accessibility():
    """Skips the test where what reads the score box is not installed."""
    harness.need("dbus-daemon", BUS_LAUNCHER)
    harness.use_system_python()


class Session:
    """An X server of the test's own (xserver.py), a session bus with its accessibility bus,
    and runs of the program on them, each in a folder of its own under FOLDER, with its
    accessibility on for the reader of the score box."""

    def __init__(self, folder):
        harness.need("Xvfb", "xdotool", "xwininfo")
        need_accessibility()
        self.folder = folder
        self.logs = open(os.path.join(folder, "servers.log"), "wb")
        runtime = os.path.join(folder, "runtime")
        if len(os.fsencode(runtime)) > harness.RUNTIME_MOST:
            runtime = harness.folder_apart("tumblet-run.")
        else:
            os.makedirs(runtime, 0o700, exist_ok=True)
        self.env = harness.own_environment(XDG_RUNTIME_DIR=runtime, HOME=folder)
        self.server, self.env["DISPLAY"] = xserver.start_xvfb(harness.SCREEN, self.logs)
        self.bus = listen_to_accessibility(self.env, self.logs)
        self.display = xserver.XDisplay(self.env, close_window=None)
        self.program = None

    def start(self, tumblet, name, **env):
        """A run of the program, its output in the folder NAME; returns its desk."""
        self.end()
        self.program = harness.Program([tumblet], dict(
            self.env, QT_QPA_PLATFORM="xcb", **ACCESSIBLE, **env),
            os.path.join(self.folder, name))
        return NativeDesk(self.display, self.program)

    def start_window(self):
        """The start window, once it shows and holds the focus."""
        def shown():
            windows = self.display.windows(START_TITLE, pid=self.program.pid)
            return windows[0] if windows and self.display.focus() == str(windows[0]) else None
        return harness.wait_for(shown, "start window holding the focus", 30, self.program)

    def end(self):
        if self.program is not None:
            self.program.end()
            self.program = None

    def stop(self):
        self.end()
        for each in (self.bus, self.server):
            each.terminate()
            each.wait()
        self.logs.close()


class WineDesk:
    """The program under Wine on the X server of DISPLAY: its windows as window_styles lists
    them in the prefix of WINEPREFIX, its boxes as the windows titled as the program is, and
    their text as UI Automation reads it through accessibility_tree."""

    # The title of the program's boxes.
    BOX = "tumblet"

    def __init__(self, styles_exe, tree_exe):
        self.styles_exe = styles_exe
        self.tree_exe = tree_exe
        self.display = xserver.XDisplay(os.environ, close_window=None)

    def wine(self, *args, check=False):
        done = subprocess.run(["wine", *args], capture_output=True, text=True, timeout=60)
        if check and done.returncode != 0:
            raise Failure("wine %s failed: %s" % (" ".join(args), done.stderr.strip()))
        return done.stdout.replace("\r", "")

    def line(self, title):
        """The fields of the visible window with this title, or None."""
        for line in self.wine(self.styles_exe).splitlines():
            fields = line.split("|")
            if fields[0] == title:
                return dict(field.split("=", 1) for field in fields[1:])
        return None

    def key(self, *names):
        self.display.key(*names)

    def game_window(self):
        line = harness.wait_for(lambda: self.line(GAME_TITLE), "game window")
        size = line["client"].split("@")[0]
        if size != "%dx%d" % GAME_SIZE:
            raise Failure("the client area of the game window is %s, not %dx%d"
                          % ((line["client"],) + GAME_SIZE))
        harness.wait_for(lambda: self.line(START_TITLE) is None, "close of the start window")
        return GAME_TITLE

    def client_origin(self, window):
        x, y = self.line(window)["client"].split("@")[1].split(",")
        return int(x), int(y)

    def box(self):
        return self.BOX if self.line(self.BOX) else None

    def box_gone(self, box):
        return self.line(box) is None

    def game_shown(self, window):
        return self.line(window) is not None

    def pause_box_shown(self, box):
        """The box as expect_pause_box checks it, and a close of the game window under it,
        which the box holds off."""
        self.expect_pause_box(box)
        self.wine(self.styles_exe, "close", GAME_TITLE, check=True)

    def expect_pause_box(self, box):
        """The box belongs to the game window, which takes no input under it, and stands centred
        on it, frames included, within a pixel."""
        box, game = self.line(box), self.line(GAME_TITLE)
        if game["disabled"] != "1":
            raise Failure("the game window takes input under the box")
        if box["owner"] != GAME_TITLE:
            raise Failure("the box does not belong to the game window")
        bx, by, bw, bh = (int(n) for n in box["frame"].split(","))
        gx, gy, gw, gh = (int(n) for n in game["frame"].split(","))
        dx, dy = bx + bw // 2 - gx - gw // 2, by + bh // 2 - gy - gh // 2
        if abs(dx) > 1 or abs(dy) > 1:
            raise Failure("the box is %d, %d off the game window's centre" % (dx, dy))

    def pause_box_held(self, box):
        if self.box_gone(box):
            raise Failure("a close of the game window closed the box")
        if not self.game_shown(GAME_TITLE):
            raise Failure("a close of the game window under the box closed it")

    def score_said(self):
        found = re.fullmatch(r"window '(.*)' \[focusable, focused\]",
                             self.wine(self.tree_exe, "window", self.BOX).strip())
        return found.group(1) if found and SCORE_BOX.fullmatch(found.group(1)) else None


def play_under_wine(arguments):
    desk = WineDesk(arguments.window_styles, arguments.reader)
    player = Player(desk, arguments.field_watch)
    steps = list(arguments.steps)
    pressed = None
    while steps:
        step = steps.pop(0)
        if step == "open":
            pressed = player.open(steps.pop(0))
        elif step == "keys":
            player.play_the_keys(pressed)
        elif step == "pace":
            player.expect_pace(steps.pop(0), "the game")
        elif step == "end":
            player.play_to_the_end()
        elif step == "pause":
            desk.key("p")
            desk.expect_pause_box(harness.wait_for(desk.box, "box after P"))
        else:
            raise Failure("no step %r" % step)
    player.close_watch()


def main():
    if sys.argv[1:2] != ["wine"]:
        print(__doc__, file=sys.stderr)
        return 2
    parser = argparse.ArgumentParser(prog="player.py wine")
    parser.add_argument("window_styles")
    parser.add_argument("--field-watch")
    parser.add_argument("--reader")
    parser.add_argument("steps", nargs="+")
    arguments = parser.parse_args(sys.argv[2:])
    return harness.main(lambda: play_under_wine(arguments), "the player's steps under Wine")


if __name__ == "__main__":
    sys.exit(main())
