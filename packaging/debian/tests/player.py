# SPDX-FileCopyrightText: 2027 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
"""The player of the play-game autopkgtest: plays the game window that shows on DISPLAY with real
keys, reading the field and the score off the screen, and stops once the score box shows.

    python3 player.py PROGRAM_PID ROWS

It moves a piece, turns one and drops it, each key's effect seen on the screen before the next
key goes; places the pieces greedily until ROWS full rows have vanished or the stack has grown
too high for placing (the pieces decide which comes first); then drops every piece where it
enters until a new piece meets the stack and the score box of the program shows. After every
landing the field must show the stack as the game's rules make it, each full row gone and the
rows above moved down, and the score what the landings and the rows make. It asks for no number
of rows: a row is looked for wherever a landing fills one. Run from the root of the source tree,
as autopkgtest runs its tests: the source package ships tests/support/, whose harness and X calls
it shares with the game's other tests, and what it knows of the windows comes from
xclients/window_facts.txt.
"""
import ctypes
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.getcwd(), "tests", "support"))
import harness  # noqa: E402
import xserver  # noqa: E402
from harness import FIELD, FIELD_CELLS, GAME_TITLE, SCORE, Failure, log  # noqa: E402

COLUMNS, ROWS = FIELD_CELLS
# What the game scores, as the README tells the player.
POINTS_PER_PIECE = 10
POINTS_PER_ROW = 150
PIECE_CELLS = 4
# How long a key's effect, or the tick after a landing, may take to show on a busy machine.
EFFECT_SECONDS = 10
# How often the screen is read while waiting: far more often than a row falls at "Easy".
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
# A pixel of the score that holds this much of the ink or more is part of a glyph's stroke; a
# stroke of fewer pixels than this is a speck, no glyph.
INK = 0.5
SPECK_PIXELS = 8


class XImage(ctypes.Structure):
    """The head of Xlib's XImage, as far as the pixels need it."""
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong),
                ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong)]


class Picture:
    """Pixels of a rectangle of the screen, read once."""

    def __init__(self, data, image):
        self.data = data
        self.stride = image.bytes_per_line
        self.order = "little" if image.byte_order == 0 else "big"
        self.masks = [(mask, (mask & -mask).bit_length() - 1)
                      for mask in (image.red_mask, image.green_mask, image.blue_mask)]
        self.width, self.height = image.width, image.height

    def rgb(self, x, y):
        at = y * self.stride + 4 * x
        value = int.from_bytes(self.data[at:at + 4], self.order)
        return tuple((value & mask) >> shift for mask, shift in self.masks)


class Screen:
    """The X screen read in this process through Xlib, as field_watch reads it: each reading
    takes a few milliseconds even on a busy machine, far less than a row's fall."""
    ZPIXMAP = 2

    def __init__(self):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x11.XGetImage.restype = ctypes.POINTER(XImage)
        self.x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int,
                                       ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                                       ctypes.c_ulong, ctypes.c_int]
        self.x11.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
        self.x11.XGetInputFocus.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_ulong),
                                            ctypes.POINTER(ctypes.c_int)]
        self.display = self.x11.XOpenDisplay(None)
        if not self.display:
            raise Failure("the X display %s could not be opened" % os.environ.get("DISPLAY"))
        self.root = self.x11.XDefaultRootWindow(self.display)

    def picture(self, rect):
        image = self.x11.XGetImage(self.display, self.root, rect.x, rect.y, rect.width,
                                   rect.height, 0xFFFFFFFF, self.ZPIXMAP)
        if not image:
            raise Failure("no picture of the screen at %r" % rect)
        try:
            head = image.contents
            if head.bits_per_pixel != 32:
                raise Failure("the screen has %d bits a pixel, not 32" % head.bits_per_pixel)
            return Picture(ctypes.string_at(head.data, head.bytes_per_line * head.height), head)
        finally:
            self.x11.XDestroyImage(image)

    def focus(self):
        window, revert = ctypes.c_ulong(), ctypes.c_int()
        self.x11.XGetInputFocus(self.display, ctypes.byref(window), ctypes.byref(revert))
        return window.value


# A field is a frozenset of its coloured cells, (column, row), from 0 at the left and the bottom.
def field_of(picture):
    pitch_x, pitch_y = FIELD.width // COLUMNS, FIELD.height // ROWS
    return frozenset((column, ROWS - 1 - row) for row in range(ROWS) for column in range(COLUMNS)
                     if picture.rgb(column * pitch_x + pitch_x // 2,
                                    row * pitch_y + pitch_y // 2) != harness.EMPTY_CELL)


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


def best_place(stack, shape, must_turn):
    """The number of turns and the left column of the best place for a piece."""
    places = []
    for turns, form in enumerate(orientations(shape)):
        if must_turn and turns == 0 and len(orientations(shape)) > 1:
            continue
        width = 1 + max(c for c, _ in form)
        for left in range(COLUMNS - width + 1):
            landed = dropped(stack, form, left)
            kept, rows = without_full_rows(stack | landed)
            places.append((merit(kept, rows), -turns, -left, turns, left))
    return max(places)[3:]


DIGITS = "0123456789"
# The size of the digits drawn large, to be scaled down, in ImageMagick's points: pixels.
LARGE_POINTS = 96


class ScoreReader:
    """Reads the score, drawn in the layout's font in its colour, off a picture of its label:
    each glyph against the digits of that font as fontconfig gives it, drawn by ImageMagick in
    both weights, at the glyph's height and scaled down to it."""

    def __init__(self):
        family = harness.FONT_FAMILY
        self.fonts = [run_text(["fc-match", "-f", "%{file}", family + ":" + weight])
                      for weight in ("bold", "regular")]
        self.ink = harness.SCORE_INK
        self.paper = harness.BACKGROUND
        self.templates = {}
        self.readings = {}
        self.digits = {}

    def alpha(self, rgb):
        """How much of the ink a pixel holds over the label's paper, from 0 to 1."""
        towards = [p - i for p, i in zip(self.paper, self.ink)]
        moved = [p - v for p, v in zip(self.paper, rgb)]
        share = sum(a * b for a, b in zip(towards, moved)) / sum(a * a for a in towards)
        return min(1.0, max(0.0, share))

    def read(self, picture):
        """The digits the picture shows, or None where it shows no glyph."""
        key = picture.data
        if key not in self.readings:
            ink = [[self.alpha(picture.rgb(x, y)) for x in range(picture.width)]
                   for y in range(picture.height)]
            glyphs = glyphs_of(ink)
            self.readings[key] = "".join(self.digit(g) for g in glyphs) if glyphs else None
        return self.readings[key]

    def digit(self, glyph):
        key = tuple(tuple(row) for row in glyph)
        if key not in self.digits:
            self.digits[key] = min((distance(glyph, template), digit)
                                   for digit, template in self.templates_of(len(glyph)))[1]
        return self.digits[key]

    def templates_of(self, height):
        """Each digit with each of its drawings at a height."""
        if height not in self.templates:
            self.templates[height] = [(digit, glyph) for font in self.fonts
                                      for drawn in drawings(font, height)
                                      for digit, glyph in zip(DIGITS, drawn)]
        return self.templates[height]


def drawings(font, height):
    """The ten digits of a font at a height: drawn large and scaled down to it, and drawn at each
    size whose digits are that high, as a screen draws its glyphs at their size."""
    large = digits_drawn(font, LARGE_POINTS)
    found = [digits_drawn(font, LARGE_POINTS, height)]
    if large:
        points = round(LARGE_POINTS * height / max(len(glyph) for glyph in large))
        found += [drawn for drawn in (digits_drawn(font, size) for size in
                                      (points - 1, points, points + 1))
                  if drawn and max(len(glyph) for glyph in drawn) == height]
    found = [drawn for drawn in found if drawn]
    if not found:
        raise Failure("the digits of %s could not be drawn apart" % font)
    return found


def digits_drawn(font, points, height=None):
    """The ten digits drawn in a row by ImageMagick, each its own glyph, scaled to a height where
    one is given; None where they do not come apart as ten."""
    scaled = ["-resize", "x%d" % height] if height else []
    pgm = subprocess.run(["convert", "-background", "white", "-fill", "black", "-font", font,
                          "-pointsize", str(points), "label:" + DIGITS, "-trim", "+repage"] +
                         scaled + ["-depth", "8", "pgm:-"],
                         capture_output=True, check=True, timeout=30).stdout
    _, size, _, pixels = pgm.split(b"\n", 3)
    width, rows = (int(n) for n in size.split())
    glyphs = glyphs_of([[1 - pixels[y * width + x] / 255 for x in range(width)]
                        for y in range(rows)])
    return glyphs if len(glyphs) == len(DIGITS) else None


def glyphs_of(ink):
    """The glyphs of a line of text, left to right: each a connected stroke of ink, whose box
    may reach into its neighbour's, as a 7 leans over the 4 after it; the ink of the others is
    left out of it. Specks of a few pixels are no glyph."""
    strokes = sorted(strokes_of(ink), key=lambda stroke: min(x for x, _ in stroke))
    glyphs = []
    for stroke in strokes:
        others = set().union(*(s for s in strokes if s is not stroke))
        xs = [x for x, _ in stroke]
        ys = [y for _, y in stroke]
        glyphs.append([[0.0 if (x, y) in others else ink[y][x]
                        for x in range(min(xs), max(xs) + 1)]
                       for y in range(min(ys), max(ys) + 1)])
    return glyphs


def strokes_of(ink):
    """The sets of pixels of ink that touch one another, corners too."""
    height, width = len(ink), len(ink[0])
    seen = set()
    strokes = []
    for y in range(height):
        for x in range(width):
            if ink[y][x] < INK or (x, y) in seen:
                continue
            stroke, todo = set(), [(x, y)]
            seen.add((x, y))
            while todo:
                px, py = todo.pop()
                stroke.add((px, py))
                for nx in (px - 1, px, px + 1):
                    for ny in (py - 1, py, py + 1):
                        if 0 <= nx < width and 0 <= ny < height and (nx, ny) not in seen \
                                and ink[ny][nx] >= INK:
                            seen.add((nx, ny))
                            todo.append((nx, ny))
            if len(stroke) >= SPECK_PIXELS:
                strokes.append(stroke)
    return strokes


def distance(glyph, template):
    """How far a glyph lies from a template of its height: the mean distance from each pixel of
    ink of either to the nearest of the other, the template stretched to the glyph's width, plus
    the difference of their widths. An edge that two drawings place a pixel apart counts little;
    a stroke that one of them lacks counts much."""
    height, width = len(glyph), len(glyph[0])
    t_height, t_width = len(template), len(template[0])
    ours = [[v >= INK for v in row] for row in glyph]
    theirs = [[template[y * t_height // height][x * t_width // width] >= INK
               for x in range(width)] for y in range(height)]

    def mean_gap(inked, to):
        gaps = steps_to_ink(to)
        found = [gaps[y][x] for y in range(height) for x in range(width) if inked[y][x]]
        return sum(found) / len(found) if found else float(width + height)
    return mean_gap(ours, theirs) + mean_gap(theirs, ours) + abs(t_width - width) / width


def steps_to_ink(inked):
    """For each pixel, the king's steps to the nearest pixel of ink."""
    height, width = len(inked), len(inked[0])
    far = width + height
    steps = [[0 if inked[y][x] else far for x in range(width)] for y in range(height)]
    todo = [(x, y) for y in range(height) for x in range(width) if inked[y][x]]
    while todo:
        after = []
        for x, y in todo:
            for nx in (x - 1, x, x + 1):
                for ny in (y - 1, y, y + 1):
                    if 0 <= nx < width and 0 <= ny < height and \
                            steps[ny][nx] > steps[y][x] + 1:
                        steps[ny][nx] = steps[y][x] + 1
                        after.append((nx, ny))
        todo = after
    return steps


def run_text(args):
    return subprocess.run(args, capture_output=True, text=True, check=True, timeout=30).stdout


class Player:
    """One game on the screen, and what the player knows of it: the stack it built, the pieces
    landed and the rows cleared, from which the score follows."""

    def __init__(self, program_pid):
        self.display = xserver.XDisplay(os.environ, close_window=None)
        self.screen = Screen()
        self.program_pid = program_pid
        self.window = harness.wait_for(self.game_window, "game window", EFFECT_SECONDS)
        client = harness.wait_for(lambda: self.display.rect(self.window), "shown game window")
        self.field_rect = FIELD.moved(client.x, client.y)
        self.score_rect = SCORE.moved(client.x, client.y)
        self.scores = ScoreReader()
        self.stack = frozenset()
        self.landed = self.cleared = 0
        self.keys_seen = set()
        self.seen = frozenset()

    def game_window(self):
        windows = self.display.windows(GAME_TITLE, pid=self.program_pid)
        return windows[0] if len(windows) == 1 else None

    def score(self):
        return POINTS_PER_PIECE * self.landed + POINTS_PER_ROW * self.cleared

    def look(self):
        self.seen = field_of(self.screen.picture(self.field_rect))
        return self.seen

    def piece(self):
        """The falling piece: the cells the field shows besides the stack, or None where the
        field does not show the stack and one piece."""
        cells = self.look()
        extra = cells - self.stack
        return extra if self.stack <= cells and len(extra) == PIECE_CELLS else None

    def box(self):
        """A window of the program other than the game window that holds the focus."""
        focus = self.screen.focus()
        if focus in (0, 1, self.window):  # None, PointerRoot, the game window
            return None
        return focus if focus in self.display.windows(pid=self.program_pid) else None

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
        """Waits for the next piece over the stack, with the score that the landings so far
        make; returns it, or None once the score box shows."""
        def shown():
            if self.box():
                return "box"
            piece = self.piece()
            if piece is None:
                return None
            self.score_read = self.scores.read(self.screen.picture(self.score_rect))
            return piece if self.score_read == str(self.score()) else None
        self.score_read = None
        found = self.wait(shown, lambda: "piece over the stack with the score %d (it read %s)"
                          % (self.score(), self.score_read))
        return None if found == "box" else found

    def free(self, cells):
        """Whether cells can take their place, and fall FALL_ROWS rows from it, in the field
        without meeting the stack: then a key pressed now has its effect before the piece can
        rest, however late the game reads it."""
        return all(0 <= c < COLUMNS and r - fall >= 0 and (c, r - fall) not in self.stack
                   for c, r in cells for fall in range(FALL_ROWS + 1))

    def key(self, name, expected, what):
        """Presses a key and waits for its effect on the piece: a test of the piece's cells."""
        self.display.key(name)

        def effect():
            piece = self.piece()
            return piece if piece and expected(piece) else None
        moved = self.wait(effect, what)
        self.keys_seen.add(name)
        return moved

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
        passed = set()

        def resting():
            found = self.piece()
            if found == rest:
                return True
            if found and shape_of(found) == shape_of(piece) and \
                    bottom_of(rest) < bottom_of(found) < start:
                passed.add(bottom_of(found))
            # The tick after the drop may come before a look: the piece is then part of the
            # stack already.
            return self.landing_shown(rest)
        self.display.key("Down")
        self.wait(resting, "rest of the piece after Down")
        between = start - bottom_of(rest) - 1
        if between >= 2 and len(passed) == between:
            raise Failure("Down did nothing: the piece fell row by row, from row %d to %d"
                          % (start + 1, bottom_of(rest) + 1))
        self.keys_seen.add("Down")
        return rest, start

    def landing_shown(self, rest):
        kept, _ = without_full_rows(self.stack | rest)
        cells = self.look()
        return kept <= cells and len(cells - kept) <= PIECE_CELLS and cells != self.stack | rest

    def land(self, rest, how):
        """Takes a landing into the stack and the score; what the field and the score show is
        checked at the next piece."""
        self.stack, rows = without_full_rows(self.stack | rest)
        self.landed += 1
        self.cleared += rows
        log("piece %d: %s%s; the score to read: %d" % (
            self.landed, how, ", %d row%s cleared" % (rows, "" if rows == 1 else "s") if rows
            else "", self.score()))

    def let_land(self, piece, why):
        """Lets the piece land from where it is: Down while it has rows to fall, else the
        tick that comes anyway, so that Down never reaches the piece after it."""
        how = "left to land"
        if self.free(piece):
            self.display.key("Down")
            how = "dropped"
        self.land(fallen(self.stack, piece),
                  "%s, %s from row %d" % (why, how, bottom_of(piece) + 1))

    def place(self, piece, must_turn):
        """Turns and moves the piece to the best place for it, and drops it there; where the
        piece has come too near the stack for the next key, it lands from where it is."""
        turns, left = best_place(self.stack, shape_of(piece), must_turn)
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

    def top(self):
        return max(r for _, r in self.stack) + 1 if self.stack else 0

    def play_low(self, rows):
        """Places the pieces greedily until ROWS rows have vanished or the stack stands higher
        than PLACED_ROWS: some sequences of pieces beat any placer, and how many rows they let
        it fill is theirs to say."""
        piece = self.next_piece()
        if piece is None:
            raise Failure("the game ended before its first piece")
        # The first piece shows Left and Right: one column each way, back to where it entered.
        piece = self.shift(self.shift(piece, "Left", -1), "Right", 1)
        while piece is not None and self.cleared < rows and self.top() <= PLACED_ROWS:
            self.place(piece, must_turn="Up" not in self.keys_seen)
            piece = self.next_piece()
        return piece

    def play_to_the_end(self, piece):
        """Drops each piece where it enters until a new piece finds no room and the score box
        shows, over the game window."""
        while piece is not None:
            self.let_land(piece, "where it entered")
            piece = self.next_piece()
        entry = frozenset((c, r) for c in ENTRY_COLUMNS for r in ENTRY_ROWS)
        if not self.stack & entry:
            raise Failure("the score box showed with room for the next piece: the stack\n%s"
                          % drawn(self.stack))
        if self.display.rect(self.window) is None:
            raise Failure("the game window closed before the score box")


def main():
    program_pid, rows = int(sys.argv[1]), int(sys.argv[2])
    started = time.monotonic()
    player = Player(program_pid)
    harness.wait_for(lambda: player.screen.focus() == player.window, "focus on the game window")
    piece = player.play_low(rows)
    log("%d rows cleared with %d pieces; keys seen to work: %s"
        % (player.cleared, player.landed, " ".join(sorted(player.keys_seen))))
    player.play_to_the_end(piece)
    log("the score box shows after %d pieces, %d rows cleared: a score of %d, in %.1f s"
        % (player.landed, player.cleared, player.score(), time.monotonic() - started))


if __name__ == "__main__":
    def game():
        main()
    sys.exit(harness.main(game, "a game played to its end"))
