# SPDX-FileCopyrightText: 2026 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the desktop tests read off a screenshot, with ImageMagick: where a colour lies, and the
game's field as cells."""
import re

from harness import BACKGROUND, EMPTY_CELL, FIELD, FIELD_CELLS, Failure, Rect, hex_colour, run

# The background of both windows, and the window colour of Qt's own style, which the body of a
# message box shows.
ORANGE = hex_colour(BACKGROUND)
BOX_BODY = "#EFEFEF"
COLUMNS, ROWS = FIELD_CELLS
# The most cells a piece has: more on the field is no falling piece alone.
PIECE_CELLS = 4


def trim_box(image_args):
    """The bounding box of the white pixels of a black and white picture made by ImageMagick,
    or None where there is none."""
    out = run(["convert"] + image_args + ["-format", "%@", "info:"], check=False).decode()
    found = re.fullmatch(r"(\d+)x(\d+)\+(-?\d+)\+(-?\d+)", out.strip())
    if not found:
        return None
    width, height, x, y = (int(n) for n in found.groups())
    return Rect(x, y, width, height) if width > 1 and height > 1 else None


def only(colour):
    """ImageMagick's arguments that turn a colour white and every other black."""
    return ["-fill", "black", "+opaque", colour, "-fill", "white", "-opaque", colour]


def colour_box(shot, colour, within=None):
    """Where a colour lies in a screenshot (within a rectangle of it, if given)."""
    crop = ["-crop", repr(within), "+repage"] if within else []
    rect = trim_box([shot] + crop + only(colour))
    if rect and within:
        rect = rect.moved(within.x, within.y)
    return rect


def colour_outside(shot, colour, frame, before):
    """Where a colour lies in a screenshot outside a rectangle of it, in the pixels that
    differ from an earlier screenshot: what has opened since."""
    region = "%d,%d %d,%d" % (frame.x, frame.y, frame.x + frame.width - 1,
                              frame.y + frame.height - 1)
    return trim_box([shot] + only(colour) +
                    ["(", shot, before, "-compose", "difference", "-composite",
                     "-colorspace", "gray", "-threshold", "0", ")", "-compose", "multiply",
                     "-composite", "-compose", "over", "-fill", "black", "-draw",
                     "rectangle " + region])


def read_field(shot, client):
    """The field of a screenshot as 25 strings of 10 characters, the top row first: '.' for an
    empty (white) cell, 'X' for any other colour, each cell sampled at its middle."""
    pixels = run(["convert", shot, "-crop", repr(FIELD.moved(client.x, client.y)), "+repage",
                  "-filter", "point", "-resize", "%dx%d!" % (COLUMNS, ROWS), "-depth", "8",
                  "rgb:-"])
    if len(pixels) != COLUMNS * ROWS * len(EMPTY_CELL):
        raise Failure("the field of %s could not be read" % shot)
    cells = ["." if pixels[i:i + 3] == bytes(EMPTY_CELL) else "X"
             for i in range(0, len(pixels), len(EMPTY_CELL))]
    return ["".join(cells[r * COLUMNS:(r + 1) * COLUMNS]) for r in range(ROWS)]


def piece_columns(rows):
    """The leftmost and rightmost columns (from 0) of the one piece on a field, or None while
    the field shows no piece, or more cells than a piece has (as before the window is drawn)."""
    filled = [c for row in rows for c, cell in enumerate(row) if cell == "X"]
    return (min(filled), max(filled)) if 1 <= len(filled) <= PIECE_CELLS else None
