#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2027 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader reads of the real game, through Qt's AT-SPI bridge, headless: an Xvfb
server, a D-Bus session bus and the accessibility bus of at-spi2-core, all of the test's own.
The buses and the services they start outlive their parents: the test's PID namespace ends them
with it (tests/support/pid_namespace.sh).

    accessibility.py TUMBLET WORKDIR CASE

It walks the start window, the game window, the "Pause" box and the score box, checks the
names, roles and states a reader announces, that the focus moves as Tab moves it, that the
score tells its changes and that each box tells a reader it opened, as an alert with its text;
CASE (en, sv, c or posix, in CASES) is the player's locale, and the names are in its language.
The trees as read go to WORKDIR/tree.txt.
"""

import os
import re
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import harness  # noqa: E402
import xserver  # noqa: E402
from harness import GAME_TITLE, START_TITLE, Failure  # noqa: E402

BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"

# The names a reader says, in each language the test speaks.
NAMES = {
    "en": {"difficulty": "Difficulty Level:", "options": ["Easy", "Medium", "Hard"],
           "quit": "Quit", "quit key": "Alt+Q", "play": "Play", "next": "Next:",
           "field": "Playing field", "preview": "Next piece", "score": "Score:",
           "score said": "Score: %d.", "pause": "Pause",
           "field said": r"(Falling: [\w ]+ in column \d+\. )?Stack height: \d+\.",
           "preview said": r"Next piece: [\w ]+",
           "score box": r"Your score was -?\d+", "ok": "OK",
           "hint": "Hint:         To rotate the object press the Up Arrow",
           "instructions": "   To place peice directly on the spot it is hovering over, press the "
                           "Down Arrow. To move peice from side to side press the Left Arrow to "
                           "move left, and the Right Arrow to move right. To exit the game click "
                           "the X at the top of the screen."},
    "sv": {"difficulty": "Svårighetsgrad:", "options": ["Lätt", "Medel", "Svår"],
           "quit": "Avsluta", "quit key": "Alt+A", "play": "Spela", "next": "Nästa:",
           "field": "Spelplan", "preview": "Nästa bit", "score": "Poäng:",
           "score said": "Poäng: %d.", "pause": "Paus",
           "field said": r"(Faller: [\w ]+ i kolumn \d+\. )?Stapelns höjd: \d+\.",
           "preview said": r"Nästa bit: [\w ]+",
           "score box": r"Du fick -?\d+ poäng", "ok": "OK",
           "hint": "Tips:         Tryck på Uppil för att vrida biten",
           "instructions": "   Tryck på Nedpil för att släppa biten rakt ner tills den landar. "
                           "Flytta biten i sidled med Vänsterpil och Högerpil. Avsluta spelet "
                           "genom att klicka på X högst upp på skärmen."},
}
# Each case: the language of the names, the player's locale, and whether the program must print
# nothing. Without a locale, and in the C locale over a Swedish one, the game speaks English and
# says nothing of the locale; a machine may lack the other cases' locales, and Qt warns of that.
CASES = {
    "en": ("en", {"LANG": "en_US.UTF-8", "LANGUAGE": "en"}, False),
    "sv": ("sv", {"LANG": "sv_SE.UTF-8", "LANGUAGE": "sv"}, False),
    "c": ("en", {}, True),
    "posix": ("en", {"LC_ALL": "POSIX", "LANG": "sv_SE.UTF-8", "LANGUAGE": "sv"}, True),
}
# The quote marks a reader would speak: the hint and the instructions show them round the keys.
QUOTE_MARKS = re.compile("[\"'\u2018\u2019\u201a\u201b\u201c\u201d\u201e\u201f\u00ab\u00bb"
                         "\u2039\u203a]")


# The event on which a screen reader speaks a window that opens, alerts included: Orca reads an
# alert's text when the alert becomes the active window.
OPENED = "window:activate"


class Reader:
    """What a screen reader asks of the program over AT-SPI, and what it is told: the events
    come in as the reader's main loop would take them, in pump()."""

    def __init__(self, pyatspi, pid):
        self.at = pyatspi
        self.pid = pid
        self.events = []
        self.opened = []
        from gi.repository import GLib
        self.context = GLib.MainContext.default()
        self.gone = GLib.Error

    def listen(self):
        """Listens to the program's events once its first window is on the accessibility bus: a
        program learns which events anyone listens to as the registry tells it, and a listener
        that comes while the program is still joining can go unheard, its events then sent to
        no one."""
        harness.wait_for(lambda: self.windows() != [], "a window of the program on the "
                         "accessibility bus", 20)
        self.at.Registry.registerEventListener(self.events.append,
                                               "object:property-change:accessible-value")
        self.at.Registry.registerEventListener(self.window_opened, OPENED)

    def window_opened(self, event):
        """Keeps the role, name and description of the window that opened as the event tells
        them: the window may be gone before the test looks."""
        try:
            self.opened.append((role_of(event.source), event.source.name,
                                event.source.description))
        except self.gone as error:  # a window gone: what the event names it
            self.opened.append(("gone", str(event.any_data), str(error)))

    def pump(self):
        while self.context.iteration(False):
            pass

    def app(self):
        for app in self.at.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == self.pid:
                return app
        return None

    def windows(self):
        self.pump()
        app = self.app()
        return [] if app is None else [w for w in app if w is not None]

    def window(self, role, name, seconds=20):
        """The program's top level of ROLE whose name matches NAME, once it shows."""
        def find():
            for w in self.windows():
                if role_of(w) == role and re.fullmatch(name, w.name) and \
                        self.has(w, "showing"):
                    return w
            return None
        return harness.wait_for(find, "%s %r on the accessibility bus" % (role, name),
                                seconds)

    def has(self, node, state):
        return node.getState().contains(getattr(self.at, "STATE_" + state.upper()))

    def states(self, node):
        names = [self.at.stateToString(s) for s in node.getState().getStates()]
        return sorted(s for s in names if s in ("active", "checked", "focused", "focusable",
                                                "modal"))

    def relations(self, node):
        found = []
        for relation in node.getRelationSet():
            for index in range(relation.getNTargets()):
                found.append((self.at.relationToString(relation.getRelationType()),
                              relation.getTarget(index).name))
        return found

    def value(self, node):
        try:
            return node.queryValue().currentValue
        except NotImplementedError:
            return None

    def key_binding(self, node):
        try:
            action = node.queryAction()
        except NotImplementedError:
            return ""
        return action.getKeyBinding(0) if action.nActions > 0 else ""

    def walk(self, node, depth=0):
        """Every node under NODE, itself first, with its depth."""
        yield node, depth
        for child in node:
            if child is not None:
                yield from self.walk(child, depth + 1)

    def describe(self, node):
        lines = []
        for each, depth in self.walk(node):
            extra = []
            if self.states(each):
                extra.append("[%s]" % ", ".join(self.states(each)))
            if self.value(each) is not None:
                extra.append("value=%g" % self.value(each))
            if self.key_binding(each):
                extra.append("key=%s" % self.key_binding(each))
            extra += ["%s %r" % r for r in self.relations(each)]
            lines.append("%s%s %r %s" % ("  " * depth, role_of(each), each.name,
                                         " ".join(extra)))
        return "\n".join(lines)

    def focused(self, window):
        self.pump()
        return [n.name for n, _ in self.walk(window)
                if n is not window and self.has(n, "focused")]


def role_of(node):
    """The node's role as at-spi2-core names it from 2.48 on; before, a button was a "push
    button"."""
    name = node.getRoleName()
    return "button" if name == "push button" else name


def expect(condition, what):
    if not condition:
        raise Failure(what)


def child(reader, window, role, name):
    for node, _ in reader.walk(window):
        if role_of(node) == role and re.fullmatch(name, node.name):
            return node
    raise Failure("no %s %r in %r:\n%s" % (role, name, window.name, reader.describe(window)))


def wait_focus(reader, window, name, seconds=30):
    try:
        harness.wait_for(lambda: reader.focused(window) == [name], "focus", seconds)
    except Failure:
        raise Failure("no focus on %r after %g s: it is on %r"
                      % (name, seconds, reader.focused(window)))


def check_start(reader, screen, names, tree):
    start = reader.window("dialog", re.escape(START_TITLE))
    tree.append("start window:\n" + reader.describe(start))
    expect(reader.has(start, "active"), "the start window is not active")
    child(reader, start, "label", re.escape("Mire-Knights -Tumblet-"))
    frame = child(reader, start, "panel", re.escape(names["difficulty"]))
    options = [n for n in frame if n is not None and role_of(n) == "radio button"]
    expect([o.name for o in options] == names["options"],
           "the difficulty options read %r" % [o.name for o in options])
    expect([reader.has(o, "checked") for o in options] == [True, False, False],
           "not the first option alone reads checked")
    # The group's name is said once, as the focus enters the group; each option reads as its
    # own text alone, labelled by nothing, the group included.
    for option in options:
        labels = [target for kind, target in reader.relations(option) if kind == "labelled by"]
        expect(labels == [], "%r is labelled by %r" % (option.name, labels))
    labelled = [target for kind, target in reader.relations(frame) if kind == "label for"]
    expect(labelled == [], "the frame %r is the label of %r" % (frame.name, labelled))
    quit_button = child(reader, start, "button", names["quit"])
    play = child(reader, start, "button", names["play"])
    # The shortcut that "Quit" shows underlined.
    expect(reader.key_binding(quit_button) == names["quit key"],
           "%r reads the shortcut %r" % (names["quit"], reader.key_binding(quit_button)))
    expect(reader.focused(start) == [names["play"]], "the focus opens on %r, not on %r"
           % (reader.focused(start), names["play"]))
    # Tab: "Play", "Quit", then the options at the selected one; Shift+Tab goes back.
    for key, name in (("Tab", names["quit"]), ("Tab", names["options"][0]),
                      ("Tab", names["play"]), ("shift+Tab", names["options"][0]),
                      ("Tab", names["play"])):
        screen.key(key)
        wait_focus(reader, start, name)
    expect(reader.has(play, "focused"), "the focus is not back on %r" % names["play"])


def check_game(reader, screen, names, tree):
    screen.key("Return")
    game = reader.window("frame", re.escape(GAME_TITLE))
    tree.append("game window:\n" + reader.describe(game))
    harness.wait_for(lambda: reader.has(game, "focused") or reader.has(game, "active"),
                     "focus in the game window", 10)
    field = child(reader, game, "image", re.escape(names["field"]))
    preview = child(reader, game, "image", re.escape(names["preview"]))
    expect(("labelled by", names["next"]) in reader.relations(preview),
           "the next piece is not labelled by %r" % names["next"])
    expect(reader.relations(field) == [], "the field has relations %r" % reader.relations(field))
    # The hint and the instructions read as they show, but for the quote marks round the keys.
    for key in ("hint", "instructions"):
        child(reader, game, "label", re.escape(names[key]))
    quoted = [n.name for n, _ in reader.walk(game) if QUOTE_MARKS.search(n.name)]
    expect(quoted == [], "the game window reads quote marks in %r" % quoted)
    values = [n for n, _ in reader.walk(game) if reader.value(n) is not None]
    expect(len(values) == 1, "%d values in the game window, not the score alone" % len(values))
    score = values[0]
    # Named by its number, so that a flat review says "Score:" and then the score.
    expect(role_of(score) == "label" and score.name == "0",
           "the score reads as the %s %r" % (role_of(score), score.name))
    expect(("labelled by", names["score"]) in reader.relations(score),
           "the score is not labelled by %r" % names["score"])
    harness.wait_for(lambda: reader.value(score) == 0, "score of 0", 10)
    # A piece dropped scores as it lands: the value changes, and the reader is told.
    before = len(reader.events)
    screen.key("Down")
    harness.wait_for(lambda: reader.value(score) == 10,
                     "score of 10 (it reads %r)" % reader.value(score), 10)
    harness.wait_for(lambda: reader.pump() or len(reader.events) > before,
                     "event telling the score's change", 10)
    expect(score.name == "10", "after a landing the score reads %r" % score.name)
    # Where Am I reads the window's description: the score as it is now.
    said = names["score said"] % 10
    expect(game.description == said,
           "the game window is described as %r, not %r" % (game.description, said))
    # The field and the preview describe what they show, as the reader asks.
    for node, key in ((field, "field said"), (preview, "preview said")):
        expect(re.fullmatch(names[key], node.description),
               "%s described as %r" % (node.name, node.description))
    return game


def announced_alert(reader, since, text):
    """Whether a window that opened after the SINCE first ones was an alert that reads TEXT,
    as its name or its description."""
    reader.pump()
    return any(role == "alert" and (re.fullmatch(text, name) or re.fullmatch(text, description))
               for role, name, description in reader.opened[since:])


def check_box(reader, names, key, tree, what, since):
    """The box that reads the text NAMES[KEY], opened after the SINCE first windows."""
    box = reader.window("alert", names[key], 60)
    tree.append(what + ":\n" + reader.describe(box))
    try:
        harness.wait_for(lambda: announced_alert(reader, since, names[key]), OPENED, 10)
    except Failure:
        raise Failure("the %s was not announced as an alert reading %r: the windows opened "
                      "since read %r" % (what, names[key], reader.opened[since:]))
    child(reader, box, "label", names[key])
    ok = child(reader, box, "button", re.escape(names["ok"]))
    harness.wait_for(lambda: reader.has(ok, "focused"), "focus on %r" % names["ok"], 10)
    return box


def test(tumblet, workdir, case):
    language, locale, silent = CASES[case]
    names = NAMES[language]
    harness.need("Xvfb", "dbus-daemon", "xdotool", BUS_LAUNCHER)
    harness.use_system_python()
    logs = open(os.path.join(workdir, "servers.log"), "wb")
    program = None
    try:
        runtime = os.path.join(workdir, "runtime")
        os.mkdir(runtime, 0o700)
        env = harness.own_environment(XDG_RUNTIME_DIR=runtime, HOME=workdir)
        server, env["DISPLAY"] = xserver.start_xvfb(harness.SCREEN, logs)
        bus = xserver.start_session_bus(env, logs)
        # The reader's end asks the session bus for the accessibility bus, which the bus starts
        # (at-spi2-core's launcher) and which starts the registry in its turn; an address of
        # the caller's accessibility bus would take it there instead.
        os.environ.update(DISPLAY=env["DISPLAY"], DBUS_SESSION_BUS_ADDRESS=env[
            "DBUS_SESSION_BUS_ADDRESS"], XDG_RUNTIME_DIR=runtime)
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)
        import pyatspi
        game_env = dict(env, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                        **locale)
        program = harness.Program([tumblet], game_env, workdir)
        reader = Reader(pyatspi, program.pid)
        reader.listen()
        screen = xserver.XDisplay(env, None)
        tree = []
        try:
            check_start(reader, screen, names, tree)
            check_game(reader, screen, names, tree)
            since = len(reader.opened)
            screen.key("p")
            check_box(reader, names, "pause", tree, "\"Pause\" box", since)
            screen.key("Return")
            since = len(reader.opened)
            # Pieces dropped one on another until the game is over.
            deadline = time.monotonic() + 60
            while not [w for w in reader.windows() if role_of(w) == "alert"]:
                expect(time.monotonic() < deadline, "no score box within 60 s")
                screen.key("Down", check=False)
                time.sleep(0.1)
            check_box(reader, names, "score box", tree, "score box", since)
            screen.key("Return")
            reader.window("dialog", re.escape(START_TITLE))
        finally:
            with open(os.path.join(workdir, "tree.txt"), "w") as out:
                out.write("\n\n".join(tree) + "\n")
            print("\n\n".join(tree), flush=True)
        program.end()
        harness.expect_no_reports(workdir)
        expect(not silent or not program.printed(), "the program printed: " + program.printed())
    finally:
        if program is not None:
            program.end()
        for each in ("bus", "server"):
            if each in locals():
                locals()[each].terminate()
        logs.close()


def main():
    tumblet, workdir, case = sys.argv[1:4]
    tumblet = os.path.abspath(tumblet)
    workdir = harness.clear_folder(workdir)
    return harness.main(lambda: test(tumblet, workdir, case),
                        "what a screen reader reads (%s)" % case,
                        lambda: [os.path.join(workdir, "output.log"),
                                 os.path.join(workdir, "servers.log")])


if __name__ == "__main__":
    sys.exit(main())
