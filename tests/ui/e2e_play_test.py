#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2027 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays the real program with real keys on an X server of its own, as tests/support/player.py
plays (the arrows move, turn and drop the falling piece, P holds the field while its box is
open), and the keyboard alone chooses each difficulty on the start window, and a game left
alone at "Hard" ends by itself with the score of its landings and brings the start window back.

    e2e_play_test.py PROGRAM FIELD_WATCH WORKDIR
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import harness  # noqa: E402
from harness import GAME_TITLE, HARD_OPTION, PLAY_BUTTON, Failure, log  # noqa: E402
from player import Player, Session  # noqa: E402

# From a fresh start window, "Play" holding the focus: the name of the run, the difficulty
# expected, the keys, and what the program's environment adds.
BY_KEYS = [
    ("easy", "Easy", ["Tab", "Tab", "Return"], {}),
    ("medium", "Medium", ["Tab", "Tab", "Right", "Return"], {}),
    ("hard", "Hard", ["Tab", "Tab", "Right", "Right", "Return"], {}),
    # Shift+Tab from "Play" enters the group at its selection: Easy at first, Hard once chosen.
    ("back_to_easy", "Medium", ["shift+Tab", "Right", "Return"], {}),
    ("back_to_hard", "Medium", ["Tab", "Tab", "Left", "Tab", "shift+Tab", "Left", "Return"], {}),
    # On GNOME Qt's theme lets Enter press the focused button, as Space does; on an option it
    # still plays.
    ("gnome_medium", "Medium", ["Tab", "Tab", "Right", "Return"],
     {"XDG_CURRENT_DESKTOP": "GNOME"}),
]


def test(tumblet, field_watch, folder):
    session = Session(folder)
    try:
        log("Arrows move, turn and drop the piece; P holds the game")
        desk = session.start(tumblet, "keys")
        session.start_window()
        player = Player(desk, field_watch)
        player.play_the_keys(player.open("Return"))  # Easy
        player.close_watch()

        log("The keyboard alone chooses the difficulty")
        for name, expected, keys, env in BY_KEYS:
            desk = session.start(tumblet, name, **env)
            session.start_window()
            player = Player(desk, field_watch)
            player.open(*keys)
            player.expect_pace(expected, " ".join(keys))
            player.close_watch()

        log("A game left alone at Hard ends by itself")
        desk = session.start(tumblet, "alone")
        start = session.display.rect(session.start_window())

        def by_the_mouse():
            for x, y in (HARD_OPTION, PLAY_BUTTON):
                session.display.click(start.x + x, start.y + y)
        player = Player(desk, field_watch)
        player.open(by=by_the_mouse)
        player.play_to_the_end(drop=False)
        player.expect_pace("Hard", "by the mouse", index=0)
        player.close_watch()
        desk.key("Return")  # OK
        session.start_window()
        harness.wait_for(lambda: not session.display.windows(GAME_TITLE), "close of the game "
                         "window after the game", 10)
        if not session.program.alive():
            raise Failure("the program ended after the game")
    finally:
        session.stop()


def main():
    tumblet, field_watch, folder = harness.path_arguments("PROGRAM", "FIELD_WATCH", "WORKDIR")
    folder = harness.clear_folder(folder)
    return harness.main(lambda: test(tumblet, field_watch, folder), "the game played",
                        lambda: [os.path.join(folder, name, "output.log")
                                 for name in ["keys", "alone"] + [k[0] for k in BY_KEYS]
                                 if os.path.exists(os.path.join(folder, name, "output.log"))] +
                        [os.path.join(folder, "servers.log")])


if __name__ == "__main__":
    sys.exit(main())
