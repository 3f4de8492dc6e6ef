# SPDX-FileCopyrightText: 2026 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
"""The title bars above the game's windows, read off a screenshot: their glyphs as column runs,
grouped into the title, the icon and the buttons, and whether a title shows whole."""
from harness import run

# How far a pixel's grey lies from the bar's own to count as ink.
INK_CONTRAST = 60
# Glyphs nearer than this count as one group (a title's words are); a title needs as much room
# on both sides, up to the icon or a button, to be more than squeezed in.
WORD_GAP = 12
ROOM_LEAST = 12
# The least width of a title's text for a title to show at all.
TITLE_LEAST_WIDTH = 100
# A letter is at least this high; a dot of an ellipsis at most as wide and high as DOT_MOST,
# and on the letters' baseline within BASELINE_SLACK.
LETTER_LEAST_HEIGHT = 5
DOT_MOST = 3
ELLIPSIS_DOTS = 3
BASELINE_SLACK = 2
# How far the same glyph's width may differ between two titles drawn in the same font.
GLYPH_SLACK = 1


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
    ink = [[abs(pixels[r * width + c] - bar) > INK_CONTRAST for r in range(height)]
           for c in range(width)]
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
    letters = [g for g in glyphs if g[3] - g[2] >= LETTER_LEAST_HEIGHT]
    if len(glyphs) <= ELLIPSIS_DOTS or not letters:
        return False
    baseline = max(g[3] for g in letters)
    dots = glyphs[-ELLIPSIS_DOTS:]
    return all(g[1] - g[0] <= DOT_MOST and g[3] - g[2] <= DOT_MOST and
               abs(g[3] - baseline) <= BASELINE_SLACK for g in dots)


def title_groups(shot, client, bar_height):
    """The glyphs of a title bar in groups: glyphs less than WORD_GAP pixels apart count as one,
    so that the title, the icon and the buttons stay apart where there is room between them."""
    groups = []
    for glyph in title_glyphs(shot, client, bar_height):
        if groups and glyph[0] - groups[-1][-1][1] < WORD_GAP:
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


def text_width(title):
    return title[-1][1] - title[0][0] + 1 if title else 0


def title_shows(title):
    return text_width(title) >= TITLE_LEAST_WIDTH


def title_fault(title, left, right):
    """What is wrong with a title and the room beside it, or None when it shows whole: room to
    spare on both sides and no ellipsis at its end. A title cut by the bar's buttons runs into
    them."""
    width = text_width(title)
    if not title_shows(title):
        return "no title shows above it (%d pixels of text)" % width
    if title_cut(title):
        return "its title is cut short: it ends in an ellipsis"
    if min(left, right) < ROOM_LEAST:
        return ("its title (%d pixels) is cut short: %d and %d pixels from what stands beside "
                "it" % (width, left, right))
    return None


def same_letters(start, game):
    """Whether the glyph widths of the start title ("Mire-Knights - Tumblet") match those of the
    game title but its closing hyphen ("Mire-Knights -Tumblet"), within a pixel each: the same,
    but that the hyphen and the T, which touch in the game title, stand apart in the start
    title."""
    def same(a, b):
        return len(a) == len(b) and all(abs(x - y) <= GLYPH_SLACK for x, y in zip(a, b))

    if len(start) != len(game) + 1:
        return False
    split = next((i for i, (x, y) in enumerate(zip(start, game)) if abs(x - y) > GLYPH_SLACK),
                 len(game))
    return (split < len(game) and same(start[:split], game[:split]) and
            same(start[split + 2:], game[split + 1:]) and
            abs(start[split] + start[split + 1] - game[split]) <= 2 * GLYPH_SLACK)
