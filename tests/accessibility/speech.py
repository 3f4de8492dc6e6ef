#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2027 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
"""What Debian's screen reader, Orca, speaks of the real game as a player plays it, keyboard
only, headless: an Xvfb server, a D-Bus session bus (which starts the accessibility bus), a
speech-dispatcher whose espeak-ng module logs every text it is told to speak into the test's
folder, and Orca, with its settings, home and runtime folder all of the test's own. The buses,
speech-dispatcher and its module outlive their parents: the test's PID namespace ends them with
it (tests/support/pid_namespace.sh), and the namespace also hides a player's own Orca from
Orca's check for another one of the same user.

    speech.py TUMBLET WORKDIR LANGUAGE

LANGUAGE (en or sv) is the player's, and the game's and Orca's; the texts expected are the
game's own, from its catalogue (translations/), and the titles from xclients/window_facts.txt.
The test tabs through the start window and the difficulties, plays, asks Where Am I and the flat
review for the score, opens the "Pause" box and plays on until the score box. What was spoken,
step by step, goes to WORKDIR/spoken.txt and to the output; the espeak-ng module's log is
WORKDIR/speech/espeak-ng.log, Orca's debug log WORKDIR/orca-debug.out.
"""

import gettext
import html
import json
import os
import re
import subprocess
import sys
import time
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import harness  # noqa: E402
import xserver  # noqa: E402
from harness import GAME_TITLE, START_TITLE, Failure, Skip  # noqa: E402

TRANSLATIONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                            "translations")
# The player's locale in each language: built into the test's folder (localedef), since a machine
# has only the locales its administrator generated, and speech-dispatcher refuses to start in a
# locale the C library lacks.
LOCALES = {"en": ("en_US", "en"), "sv": ("sv_SE", "sv")}
# Where Debian's message catalogues lie, at-spi2-core's among them.
ROLE_CATALOGUES = "/usr/share/locale"
LOCALE_SOURCES = "/usr/share/i18n/locales"
# speech-dispatcher's output module for espeak-ng, where Debian puts its modules.
ESPEAK_MODULE = "/usr/lib/speech-dispatcher-modules/sd_espeak-ng"
# How long a step may take to be spoken on a busy machine: Orca is a Python program that asks
# the game over the accessibility bus for everything it says.
SPOKEN_SECONDS = 60
# The first Orca that speaks a group's caption at every arrow (it tells a group by the member-of
# relation, which Qt does not give), and that may stop its own words of a box, as it handles the
# key press that opened the box only after the box's alert, on a busy machine: Debian 13's.
LATER_ORCA = 44


def catalogue(language):
    """The game's texts in LANGUAGE as it shows them, by their context and English source: its
    catalogue's translations, and for English the sources, which every catalogue holds."""
    tree = ElementTree.parse(os.path.join(TRANSLATIONS, "tumblet_%s.ts" % (
        "sv" if language == "en" else language)))
    texts = {}
    for context in tree.getroot().iter("context"):
        name = context.findtext("name").rsplit("::", 1)[-1]
        for message in context.iter("message"):
            source = message.findtext("source")
            texts[name, source] = source if language == "en" else message.findtext("translation")
    return texts


def shown(text):
    """A text as a widget shows it: the mark of its shortcut (&) gone, && one ampersand."""
    return re.sub("&(.)", r"\1", text)


def as_pattern(text):
    """A pattern that matches TEXT with its place markers (%1, %2...) holding numbers or
    words."""
    return re.sub(r"%\d", lambda _: r"(-?\d+|[\w ]+?)", re.escape(text))


def begins(text):
    """A pattern of an utterance that starts with TEXT, a word of its own or the whole."""
    return re.escape(text) + r"(\W.*)?"


def said_as(text):
    """TEXT as speech compares it: its runs of spaces as one."""
    return " ".join(text.split())


class Speech:
    """What the espeak-ng module was told to speak, one utterance a request, read from its log,
    and the steps of the test that each came after."""

    REQUEST = re.compile(r"Requested data: \|(.*?)\| -?\d+ -?\d+$", re.S | re.M)

    def __init__(self, log):
        self.log = log
        self.steps = []

    def said(self):
        if not os.path.exists(self.log):
            return []
        with open(self.log, encoding="utf-8", errors="replace") as text:
            requests = self.REQUEST.findall(text.read())
        # The module is told SSML: the text in <speak>, with marks between its words.
        return [said_as(html.unescape(re.sub("<[^>]*>", "", r))) for r in requests]

    def step(self, what):
        """Notes that a step starts now; what is spoken from here on is the step's."""
        self.steps.append((what, len(self.said())))
        return len(self.steps) - 1

    def since(self, step):
        return self.said()[self.steps[step][1]:]

    def wait(self, step, pattern, what, seconds=SPOKEN_SECONDS):
        """The first utterance since STEP that PATTERN matches whole, once it is spoken."""
        def found():
            for utterance in self.since(step):
                match = re.fullmatch(pattern, utterance)
                if match:
                    return match
            return None
        try:
            return harness.wait_for(found, what, seconds)
        except Failure:
            raise Failure("no %s spoken after %g s: since %r, Orca said %r"
                          % (what, seconds, self.steps[step][0], self.since(step)))

    def next(self, step, what, seconds=SPOKEN_SECONDS):
        """The last utterance since STEP, once there is one."""
        return harness.wait_for(lambda: self.since(step), what, seconds)[-1]

    def transcript(self):
        said = self.said()
        lines = []
        for index, (what, start) in enumerate(self.steps):
            end = self.steps[index + 1][1] if index + 1 < len(self.steps) else len(said)
            lines.append(what)
            lines += ["    " + utterance for utterance in said[start:end]]
        return "\n".join(lines) + "\n"


def build_locale(folder, source):
    """SOURCE.UTF-8 built into FOLDER, for LOCPATH, from the sources of Debian's locales."""
    harness.need("localedef")
    if not os.path.exists(os.path.join(LOCALE_SOURCES, source)):
        raise Skip("not installed: the sources of the locale %s (locales)" % source)
    os.makedirs(folder, exist_ok=True)
    harness.run(["localedef", "--quiet", "-i", source, "-f", "UTF-8",
                 os.path.join(folder, source + ".UTF-8")], timeout=120)


def start_speech(env, workdir, runtime, logs):
    """speech-dispatcher on a socket in RUNTIME, with espeak-ng alone, whose module logs each
    text it is told into WORKDIR/speech/espeak-ng.log and plays it into libao's null device:
    there is no sound card. Returns it and its module's log; ENV gets its address, so that Orca
    reaches this one and no other."""
    config = os.path.join(workdir, "speech-dispatcher")
    speech_logs = os.path.join(workdir, "speech")
    os.makedirs(os.path.join(config, "modules"))
    os.mkdir(speech_logs)
    with open(os.path.join(config, "speechd.conf"), "w") as out:
        out.write('LogLevel 3\nLogDir "%s"\nAudioOutputMethod "libao"\nTimeout 0\n'
                  'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n'
                  'DefaultModule espeak-ng\n' % speech_logs)
    # The module's log, at its debug level, holds each text as it is told to speak it.
    with open(os.path.join(config, "modules", "espeak-ng.conf"), "w") as out:
        out.write("Debug 1\n")
    with open(os.path.join(env["HOME"], ".libao"), "w") as out:
        out.write("default_driver=null\n")
    socket = os.path.join(runtime, "speechd.sock")
    server = subprocess.Popen(["speech-dispatcher", "--run-single", "--timeout", "0",
                               "--config-dir", config, "--log-dir", speech_logs,
                               "--communication-method", "unix_socket",
                               "--socket-path", socket,
                               "--pid-file", os.path.join(runtime, "speechd.pid")],
                              env=env, stdout=logs, stderr=subprocess.STDOUT,
                              stdin=subprocess.DEVNULL)
    harness.wait_for(lambda: os.path.exists(socket) or server.poll() is not None,
                     "speech-dispatcher's socket", 30)
    if server.poll() is not None:
        raise Failure("speech-dispatcher ended with status %d" % server.returncode)
    env["SPEECHD_ADDRESS"] = "unix_socket:" + socket
    return server, os.path.join(speech_logs, "espeak-ng.log")


def start_window_manager(env, logs):
    """Openbox, which gives the game window the focus back as a box over it closes: without a
    window manager the focus goes to no window, and Orca then knows no active window, nor which
    of the game's windows a new box replaces."""
    manager = subprocess.Popen(["openbox", "--sm-disable"], env=env, stdout=logs,
                               stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
    screen = xserver.XDisplay(env, None)

    def managing():
        if manager.poll() is not None:
            raise Failure("openbox ended with status %d" % manager.returncode)
        return "window id" in screen.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK",
                                         check=False)
    harness.wait_for(managing, "openbox managing the X server", 60)
    return manager


def start_orca(env, workdir, logs):
    """Orca with settings of the test's own: speech on, through speech-dispatcher, no braille,
    no sounds and no echo of the keys, so that what it speaks is what it reads of the game."""
    prefs = os.path.join(workdir, "orca")
    os.mkdir(prefs)
    general = {"enableSpeech": True, "speechServerFactory": "speechdispatcherfactory",
               "enableBraille": False, "enableSound": False, "enableKeyEcho": False}
    with open(os.path.join(prefs, "user-settings.conf"), "w") as out:
        json.dump({"general": general, "pronunciations": {}, "keybindings": {},
                   "profiles": {"default": {"profile": ["Default", "default"]}}}, out)
    return subprocess.Popen(["orca", "--user-prefs", prefs,
                             "--debug-file", os.path.join(workdir, "orca-debug.out")],
                            env=env, stdout=logs, stderr=subprocess.STDOUT,
                            stdin=subprocess.DEVNULL)


def orca_version(env):
    """Orca's major version, as it tells it."""
    said = harness.run(["orca", "--version"], env).decode()
    found = re.search(r"(\d+)\.\d+", said)
    if found is None:
        raise Failure("orca --version said %r" % said)
    return int(found.group(1))


def others_orca():
    """Whether an Orca of this user runs that this test did not start: outside a PID namespace
    of its own, the test's Orca would refuse to start beside it, and the test leaves it be."""
    found = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"],
                           capture_output=True)
    return found.stdout.split() != []


def play_start(speech, screen, texts, orca_major):
    """The start window: its title and "Play" as it opens, Tab to "Quit" and into the
    difficulties, whose caption is said as the focus enters them and never with an option, the
    arrows through them, each option said by its own name, once, and the caption no more, and Tab
    back to "Play". That is Orca 43 (Debian 12). A later Orca (48, in Debian 13) says an
    option's group with it unless the option before is a member of the group, which Qt has no
    relation to tell: there the caption comes again with each move, before the option and as
    an utterance of its own."""
    start = lambda source: shown(texts["StartWindow", source])  # noqa: E731
    play, quit_button, caption = start("Play"), start("&Quit"), start("Difficulty Level:")
    options = [start(o) for o in ("Easy", "Medium", "Hard")]
    step = speech.step("The start window opens")
    speech.wait(step, begins(START_TITLE), "title of the start window")
    speech.wait(step, begins(play), repr(play))
    step = speech.step("Tab")
    screen.key("Tab")
    speech.wait(step, begins(quit_button), repr(quit_button))
    entry = speech.step("Tab")
    screen.key("Tab")
    speech.wait(entry, begins(options[0]), repr(options[0]))
    arrows = []
    for key, option in (("Down", 1), ("Down", 2), ("Up", 1), ("Up", 0)):
        arrows.append((speech.step(key), options[option]))
        screen.key(key)
        speech.wait(arrows[-1][0], begins(options[option]), repr(options[option]))
    step = speech.step("Tab")
    screen.key("Tab")
    speech.wait(step, begins(play), repr(play))
    said = speech.said()
    in_step = lambda at: said[speech.steps[at][1]:speech.steps[at + 1][1]]  # noqa: E731
    option_word = re.compile(r"\b(%s)\b" % "|".join(re.escape(o) for o in options))
    with_caption = [u for u in in_step(entry) if caption in u]
    if not with_caption or any(option_word.search(u.replace(caption, "")) for u in with_caption):
        raise Failure("as the focus entered the difficulties, Orca said %r, not the caption %r "
                      "alone" % (in_step(entry), caption))
    for at, option in [(entry, options[0])] + arrows:
        named = [u for u in in_step(at) if option_word.search(u.replace(caption, ""))]
        captions = [u for u in in_step(at) if caption in u]
        if len(named) != 1 or len(option_word.findall(named[0])) != 1 or \
                not re.fullmatch(begins(option), named[0]) or caption in named[0] or \
                (at != entry and captions and
                 (orca_major < LATER_ORCA or captions != [caption] * len(captions))):
            raise Failure("for %r Orca %d said %r: not the option's name once, without the "
                          "caption" % (speech.steps[at][0], orca_major, in_step(at)))


def where_am_i(speech, screen, said_score):
    """The score as Where Am I (the keypad's Enter) says it: the game window's title and its
    description."""
    step = speech.step("KP_Enter (Where Am I)")
    screen.key("KP_Enter")
    match = speech.wait(step, re.escape(GAME_TITLE) + r" .*?" + said_score + r"\.?",
                        "game window and its score")
    return int(match.group(1))


def flat_review(speech, screen, label):
    """The number that the flat review says on the line after LABEL, from the top of the
    window down a line at a time (KP_7 with Orca's key, then KP_9)."""
    step = speech.step("Insert+KP_Home (flat review: the top line)")
    screen.key("Insert+KP_Home")
    line = speech.next(step, "the top line")
    for _ in range(12):
        if line == label:
            break
        step = speech.step("KP_Page_Up (the next line)")
        screen.key("KP_Page_Up")
        line = speech.next(step, "the next line")
    else:
        raise Failure("the flat review never said %r: %r" % (label, speech.transcript()))
    step = speech.step("KP_Page_Up (the next line)")
    screen.key("KP_Page_Up")
    line = speech.next(step, "the line after %r" % label)
    if not re.fullmatch(r"-?\d+", line):
        raise Failure("after %r the flat review said %r, not the score" % (label, line))
    return int(line)


def role_said(role, language):
    """The name of an accessibility ROLE in LANGUAGE, as Orca says it: ATK's name for it, whose
    catalogue at-spi2-core holds."""
    return gettext.translation("at-spi2-core", ROLE_CATALOGUES, [language],
                               fallback=True).gettext(role)


def expect_alert(speech, step, text, what, language, orca_debug=None):
    """The box that reads TEXT, spoken as an alert as it opens: Orca says the role and the text
    as one utterance, and then the button that has the focus, which takes Return once it has
    it. With ORCA_DEBUG, Orca's debug log, a later Orca's alert whose words it stopped itself
    (for the key that opened the box) counts where that log shows Orca gave it to speech, and
    its button need not be said."""
    pattern = re.escape(role_said("alert", language)) + " " + text + r"\.?"
    said = lambda: speech.since(step)  # noqa: E731
    if orca_debug is not None:
        # Orca 48 says the box's button only now and then, whether it stopped the alert or not.
        harness.wait_for(lambda: [u for u in said() if re.fullmatch(pattern, u)] or
                         asked_to_speak(orca_debug, pattern), what + " given to speech",
                         SPOKEN_SECONDS)
        if not [u for u in said() if re.fullmatch(pattern, u)]:
            harness.log("Orca stopped its own words %r" % pattern)
        return None
    alert = speech.wait(step, pattern, what + " as an alert")
    at = [re.fullmatch(pattern, u) is not None for u in said()].index(True)
    harness.wait_for(lambda: len(said()) > at + 1, "the button of the %s" % what,
                     SPOKEN_SECONDS)
    return alert


def asked_to_speak(orca_debug, pattern):
    """Whether Orca's debug log shows an utterance that PATTERN matches given to speech."""
    if not os.path.exists(orca_debug):
        return False
    with open(orca_debug, errors="replace") as log:
        # Orca 43 writes "SPEECH OUTPUT: 'TEXT'{...}", Orca 48 "SPEECH OUTPUT: 'TEXT' {...}".
        given = re.findall(r"SPEECH OUTPUT: '(.*?)'(?=\s*\{|\s*$)", log.read(), re.M)
    return any(re.fullmatch(pattern, utterance.strip()) for utterance in given)


def play_game(speech, screen, texts, language, orca_major, orca_debug):
    game = lambda source: texts["GameWindow", source]  # noqa: E731
    said_score = as_pattern(game("Score: %1."))
    step = speech.step("Return (Play)")
    screen.key("Return")
    # Whether Orca says the window's description, the score, as the window opens, and where,
    # is its own: Orca 48 says it with the title or not at all. Where Am I always does.
    speech.wait(step, begins(GAME_TITLE), "title of the game window")
    before = where_am_i(speech, screen, said_score)
    reviewed = flat_review(speech, screen, said_as(game("Score:")))
    after = where_am_i(speech, screen, said_score)
    # A piece may land between the two.
    if reviewed not in (before, after):
        raise Failure("the flat review said the score %d, Where Am I %d and then %d"
                      % (reviewed, before, after))
    step = speech.step("p (the \"Pause\" box)")
    screen.key("p")
    expect_alert(speech, step, re.escape(game("Pause")), "\"Pause\" box", language,
                 orca_debug if orca_major >= LATER_ORCA else None)
    step = speech.step("Return (the game goes on), then Down until the game is over")
    screen.key("Return")
    said_over = as_pattern(game("Your score was %1"))
    deadline = time.monotonic() + 120
    while not [u for u in speech.since(step) if re.search(said_over, u)]:
        if time.monotonic() > deadline:
            raise Failure("no score box within 120 s: Orca said %r" % speech.since(step))
        screen.key("Down", check=False)
        time.sleep(0.1)
    over = expect_alert(speech, step, said_over, "score box", language)
    if int(over.group(1)) < after:
        raise Failure("the score box says %s, less than the %d said before"
                      % (over.group(1), after))
    step = speech.step("Return (the start window again)")
    screen.key("Return")
    speech.wait(step, begins(START_TITLE), "title of the start window")


def test(tumblet, workdir, language):
    harness.need("orca", "speech-dispatcher", "espeak-ng", "Xvfb", "dbus-daemon", "openbox",
                 "xdotool", "xprop", "pgrep")
    if not os.access(ESPEAK_MODULE, os.X_OK):
        raise Skip("not installed: %s (speech-dispatcher-espeak-ng)" % ESPEAK_MODULE)
    if others_orca():
        raise Skip("an Orca of this user runs, and this test has no PID namespace of its own")
    texts = catalogue(language)
    source, messages = LOCALES[language]
    locales = os.path.join(workdir, "locales")
    build_locale(locales, source)
    logs = open(os.path.join(workdir, "servers.log"), "wb")
    started = []
    speech = None
    try:
        runtime = os.path.join(workdir, "runtime")
        if len(os.fsencode(runtime)) > harness.RUNTIME_MOST:
            runtime = harness.folder_apart("tumblet-speech-")
        else:
            os.mkdir(runtime, 0o700)
        home = os.path.join(workdir, "home")
        os.mkdir(home)
        env = harness.own_environment(HOME=home, XDG_RUNTIME_DIR=runtime,
                                      LOCPATH=locales, LANG=source + ".UTF-8",
                                      LANGUAGE=messages)
        server, env["DISPLAY"] = xserver.start_xvfb(harness.SCREEN, logs)
        started.append(server)
        started.append(xserver.start_session_bus(env, logs))
        started.append(start_window_manager(env, logs))
        dispatcher, spoken = start_speech(env, workdir, runtime, logs)
        started.append(dispatcher)
        speech = Speech(spoken)
        major = orca_version(env)
        step = speech.step("Orca starts")
        orca = start_orca(env, workdir, logs)
        started.append(orca)
        harness.wait_for(lambda: speech.since(step) or orca.poll() is not None,
                         "Orca's first words", SPOKEN_SECONDS)
        if orca.poll() is not None:
            raise Failure("Orca ended with status %d" % orca.returncode)
        # No QT_LINUX_ACCESSIBILITY_ALWAYS_ON: the game turns its accessibility on as it finds
        # a screen reader on the bus.
        program = harness.Program([tumblet], dict(env, QT_QPA_PLATFORM="xcb"), workdir)
        started.insert(0, program.process)
        screen = xserver.XDisplay(env, None)
        play_start(speech, screen, texts, major)
        play_game(speech, screen, texts, language, major,
                  os.path.join(workdir, "orca-debug.out"))
        program.end()
        harness.expect_no_reports(workdir)
    finally:
        if speech is not None:
            with open(os.path.join(workdir, "spoken.txt"), "w") as out:
                out.write(speech.transcript())
            print("What Orca spoke, step by step:\n" + speech.transcript(), flush=True)
        for process in started:
            if process.poll() is None:
                process.kill()
            process.wait()
        logs.close()


def main():
    tumblet, workdir, language = sys.argv[1:4]
    tumblet = os.path.abspath(tumblet)
    workdir = harness.clear_folder(workdir)
    return harness.main(lambda: test(tumblet, workdir, language),
                        "what Orca speaks (%s)" % language,
                        lambda: [os.path.join(workdir, "output.log"),
                                 os.path.join(workdir, "servers.log")])


if __name__ == "__main__":
    sys.exit(main())
