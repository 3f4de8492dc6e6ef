#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real game under abuse, on a screen of its own (Xvfb, no window manager).

    abuse.py TUMBLET CLOSE_WINDOW FIELD_WATCH WORKDIR storm|games|close|sigterm

storm    a minute of random keys with modifiers at "Hard", held keys repeating, and clicks
         anywhere on both windows; a game that ends is started again, and a program that quits
         (a click on "Quit" or Alt+Q) with status 0 is started again too
games    100 games in a row at "Hard": the start window, pieces dropped until the score box
         shows, as tests/support/player.py plays them (every landing seen, and the score in
         the box that the landings make), the box closed; resident memory after game 100
         within 2 MB of after game 1
close    the game window's close box while the "Pause" box is open, and while the score box is
         open, then the close boxes of the game window and of the start window
sigterm  SIGTERM during a game, and while the "Pause" box is open

Each run must end with the program alive and ticking, or exited with status 0, and with no
report from the sanitizers (their logs go to WORKDIR, with what the program printed). The
sanitizers' options are ctest's: run a scenario by hand through ctest (ctest --preset asan -R
abuse_storm), which also passes these on:

Longer runs: TUMBLET_STORM_SECONDS (60) and TUMBLET_GAMES (100); TUMBLET_ABUSE_SEED picks
another storm.
"""

import os
import random
import signal
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import harness  # noqa: E402
import player  # noqa: E402
import xserver  # noqa: E402
from harness import (GAME_SIZE, GAME_TITLE, HARD_OPTION, PLAY_BUTTON, START_SIZE,  # noqa: E402
                     START_TITLE, Failure, log)

# Every program started, so that none outlives a failed run.
STARTED = []


class Screen(xserver.XDisplay):
    """An Xvfb server of the test's own, no window manager on it, and what the tests do there."""

    def __init__(self, workdir, close_window, readable):
        self.xvfb_log = open(os.path.join(workdir, "xvfb.log"), "wb")
        self.server, display = xserver.start_xvfb(harness.SCREEN, self.xvfb_log)
        super().__init__(dict(os.environ, DISPLAY=display), close_window)
        log("display", display)
        # Where the player reads the score box, a session bus for a screen reader's buses.
        self.bus = None
        if readable:
            self.env["XDG_RUNTIME_DIR"] = os.path.join(workdir, "runtime")
            os.makedirs(self.env["XDG_RUNTIME_DIR"], mode=0o700, exist_ok=True)
            self.bus = player.listen_to_accessibility(self.env, self.xvfb_log)
            self.env.update(player.ACCESSIBLE)

    def stop(self):
        if self.bus is not None:
            self.bus.terminate()
            self.bus.wait(timeout=10)
        self.server.terminate()
        self.server.wait(timeout=10)
        self.xvfb_log.close()

    def xdotool(self, *args):
        return self.run("xdotool", *args, check=False)

    def boxes(self, pid):
        """The program's visible windows that are neither of its two: its message boxes."""
        ids = set(self.windows(pid=pid))
        return sorted(ids - set(self.windows(GAME_TITLE)) - set(self.windows(START_TITLE)))

    def click_in(self, window, point):
        """A click at a point of a window's client area, if it still shows."""
        rect = self.rect(window)
        if rect is not None:
            self.click(rect.x + point[0], rect.y + point[1], check=False)

    def keys(self, *names):
        self.key(*names, check=False, delay=5)


class Game:
    """One run of tumblet, its output and sanitizer logs kept in the test's folder."""

    def __init__(self, screen, program, workdir):
        self.screen = screen
        runtime = os.path.join(workdir, "runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        env = dict(screen.env, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=runtime)
        env.pop("QT_QPA_PLATFORMTHEME", None)
        self.program = harness.Program([program], env, workdir)
        self.process = self.program.process
        STARTED.append(self.program)
        self.wait_for(lambda: screen.windows(START_TITLE), "the start window")

    @property
    def pid(self):
        return self.process.pid

    def alive(self):
        return self.program.alive()

    def wait_for(self, condition, what, seconds=30):
        return harness.wait_for(condition, what, seconds, self.program)

    def wait_exit(self, seconds=30):
        return self.program.wait_exit(seconds)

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
        self.screen.click_in(start, HARD_OPTION)
        self.screen.click_in(start, PLAY_BUTTON)

    def ticking(self, window):
        """Two pictures of the game window a moment apart differ while a piece falls."""
        first = self.screen.pixels(window)
        for _ in range(20):
            time.sleep(0.1)
            picture = self.screen.pixels(window)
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
        """Closes every box and window as a person would, and expects status 0. A window may go
        between its look-up and its close box (keys still on their way): the status tells."""
        for _ in range(50):
            if not self.alive():
                break
            boxes = self.screen.boxes(self.pid)
            if boxes:
                self.screen.keys("Return")
            else:
                for window in self.screen.windows(GAME_TITLE) + self.screen.windows(START_TITLE):
                    self.screen.close(window, check=False)
            time.sleep(0.2)
        status = self.wait_exit()
        if status != 0:
            raise Failure("the program ended with status %d" % status)


KEYS = (["Left", "Right", "Up", "Down", "p", "P", "Return", "space", "Escape", "Tab",
         "BackSpace", "Delete", "Insert", "Home", "End", "Prior", "Next", "F1", "F4", "F10",
         "KP_Enter", "KP_2", "KP_Up", "Caps_Lock", "Num_Lock", "Menu", "q", "a", "1", "minus",
         "comma", "slash"] + ["Left", "Right", "Up", "Down"] * 4)
MODIFIERS = ["", "", "", "shift+", "ctrl+", "alt+", "super+", "ctrl+shift+", "alt+shift+",
             "ctrl+alt+"]


def storm(screen, program, workdir, _):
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
                    size = GAME_SIZE if window in screen.windows(GAME_TITLE) else START_SIZE
                    screen.click_in(window, (rng.randrange(size[0]), rng.randrange(size[1])))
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


def play_one(screen, game, field_watch):
    """One game at "Hard": pieces dropped until the score box shows, then the box closed."""
    played = player.Player(player.NativeDesk(screen, game.program), field_watch)
    played.open(by=lambda: game.choose_hard(game.start_window()))
    try:
        played.play_to_the_end()
    finally:
        played.close_watch()
    screen.keys("Return")
    game.wait_for(lambda: not screen.boxes(game.pid) and not screen.windows(GAME_TITLE),
                  "the score box and the game window to close")
    game.start_window()


def games(screen, program, workdir, field_watch, allowance_kb=2048):
    count = int(os.environ.get("TUMBLET_GAMES", "100"))
    if count < 2:
        # The growth is measured from the first game's end: with one game there is none to see.
        raise Failure("TUMBLET_GAMES=%d: the memory's growth needs two games or more" % count)
    # In a sanitizer build, ctest keeps the sanitizer from holding freed memory back and from
    # keeping every new allocation stack it meets (cmake/Sanitizers.cmake, "memory"):
    # both grow by design and would be measured instead of the game.
    game = Game(screen, program, workdir)
    began = time.monotonic()
    play_one(screen, game, field_watch)
    after_first = game.resident_kb()
    for _ in range(count - 1):
        play_one(screen, game, field_watch)
    after_last = game.resident_kb()
    log("games: %d games in %.0f s; resident after game 1: %d kB, after game %d: %d kB (%+d kB)"
        % (count, time.monotonic() - began, after_first, count, after_last,
           after_last - after_first))
    if after_last - after_first > allowance_kb:
        raise Failure("resident memory grew by %d kB over %d games"
                      % (after_last - after_first, count))
    game.end_by_close_boxes()


def close(screen, program, workdir, _):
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
        screen.close(window)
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
        screen.close(screen.windows(which)[0])
        status = game.wait_exit()
        if status != 0:
            raise Failure("the close box of %r ended the program with status %d" % (which, status))
        log("close: the close box of %r ended the program with status 0" % which)


def sigterm(screen, program, workdir, _):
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


SCENARIOS = {"storm": storm, "games": games, "close": close, "sigterm": sigterm}


def main():
    if len(sys.argv) != 6 or sys.argv[5] not in SCENARIOS:
        print(__doc__, file=sys.stderr)
        return 2
    program, close_window, field_watch = (os.path.abspath(a) for a in sys.argv[1:4])
    workdir, scenario = os.path.abspath(sys.argv[4]), sys.argv[5]
    logs = [os.path.join(workdir, name) for name in ("output.log", "xvfb.log")]

    def test():
        harness.need("Xvfb", *xserver.XDisplay.TOOLS, close_window)
        if scenario == "games":
            player.need_accessibility()
        harness.clear_folder(workdir)
        screen = Screen(workdir, close_window, scenario == "games")
        try:
            SCENARIOS[scenario](screen, program, workdir, field_watch)
        finally:
            for started in STARTED:
                started.end()
            screen.stop()
        harness.expect_no_reports(workdir)

    return harness.main(test, "abuse " + scenario, lambda: [p for p in logs if os.path.exists(p)])


if __name__ == "__main__":
    sys.exit(main())
