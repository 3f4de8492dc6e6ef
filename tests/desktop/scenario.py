# SPDX-FileCopyrightText: 2026 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
"""The scenario the desktop tests play on every desktop, step by step, each step reading and
adding to one record of what the run has seen:

  start     the start window shows at its laid-out client size, and can be minimised and
            closed but not maximised, where the desktop lists what a window allows
  enter     Enter opens the game window, at its size, allowing the same
  arrows    Left and Right move the falling piece, with no click first
  pause     P opens the "Pause" box over the game window, and the field holds
  held      a close request for the game window while the box is open is ignored: both
            windows stay and the game goes on once the box is closed
  close     the close request ends the program with status 0, in time
  quiet     the program printed nothing, and the sanitizers (if built in) reported nothing

Every other run ends by SIGTERM in place of the close request (sigterm), and a last, short one
by Quit's key at the start window (quit): each ends the program with status 0 too.
"""
import os
import signal
import time
from dataclasses import dataclass, field

import harness
import pixels
import titles
from desktops import big_enough_for_box
from harness import GAME_SIZE, START_SIZE, Failure, Rect, log

# Around a game window's client area, what its frame may cover (the title bar above, the
# borders): left, top, right, bottom. A box opened elsewhere lies outside it.
FRAME_MARGINS = (8, 60, 8, 8)
# The longest waits, on a busy two-core machine: a new window to show and settle where the
# desktop puts it; what a key brings about (the focus, a piece, a box, a box gone, the game
# going on); a piece to move or a title to be drawn; the field to come to rest; a close to end
# the program.
SHOW_SECONDS = 30
STEP_SECONDS = 20
MOVE_SECONDS = 10
REST_SECONDS = 5
CLOSE_SECONDS = 15
# What both windows allow, where the desktop lists it: minimising and closing, never growing.
ALLOWED_ACTIONS = {"MINIMIZE", "CLOSE"}
REFUSED_ACTIONS = {"MAXIMIZE_HORZ", "MAXIMIZE_VERT", "RESIZE"}
# Easy's tick is 275 ms: more than four ticks show that nothing moves, and two readings a tick
# apart that agree show that the field has settled.
STILL_SECONDS = 1.2
TICK_SECONDS = 0.3
# Time for a close to be carried out: shows that none is.
CLOSE_CARRIED_OUT_SECONDS = 1


@dataclass
class Run:
    """What one run of the scenario has seen so far, for the steps after."""
    program: harness.Program
    # The client areas of both windows, as they settled.
    start: Rect = None
    game: Rect = None
    # The game window's id in the desktop's tree, where it has one.
    game_id: object = None
    # The glyphs of the start window's title, where the desktop's titles are checked.
    start_title: list = field(default_factory=list)
    # The screenshot taken before P, and the last one the box was looked for in, where windows
    # are found by their colours.
    before_box: str = None
    shot: str = None
    # The field last read, and the screenshot it was read from, for a failure's message.
    last_field: tuple = ("no screenshot", ())


def frame_around(client):
    left, top, right, bottom = FRAME_MARGINS
    return Rect(client.x - left, client.y - top, client.width + left + right,
                client.height + top + bottom)


def settled_window(desktop, run, which, what):
    """A window once it shows at the same place twice in a row: a desktop may move a new
    window once more after it first shows (sway centres it once its size is known)."""
    seen = [None]

    def settled():
        rect = desktop.find(run.program, which)
        same = rect is not None and rect == seen[0]
        seen[0] = rect
        return rect if same else None

    return harness.wait_for(settled, what, SHOW_SECONDS, run.program)


def expect_client_size(window, size, what):
    if window.size != size:
        raise Failure("the %s's client area is %dx%d, not %dx%d" % ((what,) + window.size + size))


def expect_allowed_actions(desktop, run, which):
    actions = desktop.allowed_actions(run.program, which)
    if actions is None:
        return
    missing, refused = ALLOWED_ACTIONS - actions, REFUSED_ACTIONS & actions
    if missing or refused:
        faults = ["not " + a for a in sorted(missing)] + [a + " too" for a in sorted(refused)]
        raise Failure("the %s window allows %s: %s"
                      % (which, ", ".join(sorted(actions)), ", ".join(faults)))


def kept_screen(desktop):
    """A picture of the whole screen, kept among the shots for the eye (where the desktop's
    tree gives the windows, no other shows them whole); the name of its file."""
    return os.path.basename(desktop.screenshot())


def step_start(desktop, run):
    run.start = settled_window(desktop, run, "start", "start window")
    expect_client_size(run.start, START_SIZE, "start window")
    expect_allowed_actions(desktop, run, "start")
    log("start window", run.start, "(%s)" % kept_screen(desktop))
    if desktop.check_titles:
        expect_start_title(desktop, run)


def wait_for_start_focus(desktop, run):
    harness.wait_for(lambda: desktop.focused(run.program, "start") is not False,
                     "keyboard focus in the start window", STEP_SECONDS, run.program)


def step_enter(desktop, run):
    wait_for_start_focus(desktop, run)
    desktop.key("Return")
    run.game = settled_window(desktop, run, "game", "game window after Enter")
    game = (desktop.windows(run.program) or {}).get("game")
    run.game_id = game.id if game else None
    expect_client_size(run.game, GAME_SIZE, "game window")
    expect_allowed_actions(desktop, run, "game")
    log("game window", run.game, "(%s)" % kept_screen(desktop))
    if desktop.check_titles:
        expect_titles_whole(desktop, run)


def field_now(desktop, run):
    shot, client = desktop.game_picture(run)
    run.last_field = (shot, pixels.read_field(shot, client))
    return run.last_field[1]


def last_field(run):
    """The field last read, for a failure's message."""
    shot, rows = run.last_field
    return "\nthe field last seen, in %s:\n%s" % (shot, "\n".join(rows))


def step_arrows(desktop, run):
    # A tick only lowers the piece, so its columns tell a shift.
    try:
        was = harness.wait_for(lambda: pixels.piece_columns(field_now(desktop, run)),
                               "piece on the field", STEP_SECONDS, run.program)
        for key, step in (("Left", -1), ("Right", 1), ("Right", 1)):
            want = (was[0] + step, was[1] + step)
            desktop.key(key)
            harness.wait_for(lambda: pixels.piece_columns(field_now(desktop, run)) == want,
                             "piece in columns %d-%d after %s from %d-%d" % (want + (key,) + was),
                             MOVE_SECONDS, run.program)
            was = want
    except Failure as failure:
        raise Failure(str(failure) + last_field(run))
    log("Left and Right moved the piece")


def box_over_game(desktop, run):
    """The box and the game window once a box shows over it."""
    tree = desktop.windows(run.program)
    if tree is not None:
        box, game = tree.get("box"), tree.get("game")
        return box and box.rect, game and game.rect
    run.shot = desktop.screenshot()
    game = desktop.find_in(run.shot, "game")
    box = desktop.find_in(run.shot, "box", game) if game else None
    return box, game


def box_elsewhere(run, game):
    """Where a box's colour has shown since P outside the game window's frame, where windows
    are found by their colours; else None."""
    if run.shot is None:
        return None
    return pixels.colour_outside(run.shot, pixels.BOX_BODY, frame_around(game), run.before_box)


def expect_box_inside(desktop, run, what):
    box, game = box_over_game(desktop, run)
    if game != run.game:
        raise Failure("%s: the game window is at %s, not %s" % (what, game, run.game))
    if not box and not desktop.boxes_over_windows and run.shot is not None:
        box = box_elsewhere(run, game)
        if not box:
            raise Failure("%s: no box shows" % what)
        return box
    if not box:
        stray = ("; a box's colour shows at %s" % box_elsewhere(run, game)
                 if run.shot is not None else "")
        raise Failure("%s: no box over the game window%s" % (what, stray))
    if not box.inside(game):
        raise Failure("%s: the box at %s is not inside the game window at %s"
                      % (what, box, game))
    return box


def step_pause(desktop, run):
    run.before_box = desktop.screenshot()
    desktop.key("p")

    def shown():
        box, game = box_over_game(desktop, run)
        if box is not None or game is None or run.shot is None:
            return box is not None
        return big_enough_for_box(box_elsewhere(run, game))

    harness.wait_for(shown, "Pause box", STEP_SECONDS, run.program)
    box = expect_box_inside(desktop, run, "P")
    # The last frame painted before the box opened may still be on its way to the screen:
    # the field has settled once two readings a tick apart agree, which a game that goes on
    # under the box never gives.
    readings = [field_now(desktop, run)]

    def settled():
        time.sleep(TICK_SECONDS)
        readings.append(field_now(desktop, run))
        return readings[-1] == readings[-2]

    harness.wait_for(settled, "field at rest under the Pause box", REST_SECONDS, run.program)
    time.sleep(STILL_SECONDS)  # shows that nothing moves
    if field_now(desktop, run) != readings[-1]:
        raise Failure("the field moved while the Pause box was open")
    shot = kept_screen(desktop)
    if box.inside(run.game):
        log("the Pause box at", box, "inside the game window; the field holds (%s)" % shot)
    else:
        log("the Pause box at", box, "where %s places it, outside the game window; the field "
            "holds (%s)" % (desktop.name, shot))


def close_box_and_go_on(desktop, run):
    """OK closes the box, and the game goes on: the field changes once the box is gone from
    over it."""
    desktop.key("Return")  # OK
    harness.wait_for(lambda: box_over_game(desktop, run)[0] is None, "box closed",
                     STEP_SECONDS, run.program)
    held = field_now(desktop, run)
    harness.wait_for(lambda: field_now(desktop, run) != held, "game going on after the box",
                     STEP_SECONDS, run.program)


def step_held(desktop, run):
    if not desktop.closes_under_box(run.program):
        log("%s cannot ask the window under the box to close: only the box closes" %
            desktop.name)
        close_box_and_go_on(desktop, run)
        return
    desktop.request_close(run.program)
    time.sleep(CLOSE_CARRIED_OUT_SECONDS)
    if not run.program.alive():
        raise Failure("a close request with the Pause box open ended the program (status %s)"
                      % run.program.process.returncode)
    expect_box_inside(desktop, run, "after the close request")
    close_box_and_go_on(desktop, run)
    log("the close request with the box open was ignored; the game goes on")


def step_close(desktop, run):
    desktop.request_close(run.program)
    run.program.expect_exit(CLOSE_SECONDS, "the close request")
    log("the close request ended the program with status 0")


def step_sigterm(desktop, run):
    run.program.process.send_signal(signal.SIGTERM)
    run.program.expect_exit(CLOSE_SECONDS, "SIGTERM")
    log("SIGTERM ended the program with status 0")


def step_quit(desktop, run):
    wait_for_start_focus(desktop, run)
    desktop.key("alt+q")
    run.program.expect_exit(CLOSE_SECONDS, "Quit's key (Alt+Q)")
    log("Quit's key ended the program with status 0")


def step_quiet(desktop, run):
    printed = "".join(line for line in run.program.printed().splitlines(keepends=True)
                      if line.rstrip("\n") not in desktop.test_tools_output)
    if printed:
        raise Failure("the program printed:\n" + printed)
    harness.expect_no_reports(run.program.folder)


def read_title(desktop, shot, client):
    """The title above a client area (its glyphs) and the room on its left and right."""
    return titles.title_room(titles.title_groups(shot, client, desktop.bar_height),
                             client.width)


def wait_for_title(desktop, run, which, fault_of):
    """The title above a window and the room beside it, once it shows as FAULT_OF accepts it
    (it gives None): a desktop may draw its frame a moment after the window."""
    client = getattr(run, which)
    faults = []

    def shown():
        title = read_title(desktop, desktop.screenshot(), client)
        faults.append(fault_of(*title))
        return None if faults[-1] else title

    try:
        return harness.wait_for(shown, "title of the %s window" % which, MOVE_SECONDS,
                                run.program)
    except Failure:
        raise Failure("the %s window: %s" % (which, faults[-1]))


def expect_start_title(desktop, run):
    def shows(title, left, right):
        return None if titles.title_shows(title) else "no title shows above it"

    run.start_title = wait_for_title(desktop, run, "start", shows)[0]


def expect_titles_whole(desktop, run):
    """The game window's title shows whole (in the middle of its wide bar, no ellipsis); the
    start window's, narrower, shows the same glyphs but the game title's closing hyphen: the
    same letters in the same title font, none cut off by the buttons."""
    game, left, right = wait_for_title(desktop, run, "game", titles.title_fault)
    widths = [[g[1] - g[0] for g in title] for title in (run.start_title, game[:-1])]
    if not titles.same_letters(*widths):
        raise Failure("the start window's title is not whole: its glyphs are %s pixels wide, "
                      "where the same letters in the game window's title are %s"
                      % tuple(widths))
    log("both titles show whole: the game window's %d pixels wide, %d and %d to spare; the "
        "start window's the same %d glyphs" % (titles.text_width(game), left, right,
                                               len(run.start_title)))


PLAYED = [step_start, step_enter, step_arrows, step_pause, step_held]
# The steps of a run, by how it ends.
ENDINGS = {
    "close": PLAYED + [step_close, step_quiet],
    "sigterm": PLAYED + [step_sigterm, step_quiet],
    "quit": [step_start, step_quit, step_quiet],
}


def play(desktop, program_path, folder, ending="close"):
    """One run of the scenario, with a fresh program whose files go into FOLDER, ending as
    ENDINGS names."""
    run = Run(desktop.start_program(program_path, folder))
    try:
        for step in ENDINGS[ending]:
            step(desktop, run)
    finally:
        run.program.end()
