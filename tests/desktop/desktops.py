# SPDX-FileCopyrightText: 2026 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
"""Starting the desktops: a compositor of the test's own, with an X server of its own, and how
the scenario reaches it (keys, screenshots, the program's windows, a close request). The window
managers on X11 are one table; each Wayland compositor has a module of its own beside this one.
"""
import glob
import os
import re
import shutil
import subprocess
from dataclasses import dataclass

import harness
import pixels
import xserver
from harness import GAME_SIZE, GAME_TITLE, START_SIZE, START_TITLE, Failure, Rect, Skip, need

# The screen of every desktop's X server, and of the compositors' outputs.
SCREEN = (1280, 800)
# The least size of a message box's body: anything smaller in its colour is no box.
BOX_LEAST = (60, 40)
# The start and game windows are told apart by the width of their background.
START_OR_GAME_WIDTH = (START_SIZE[0] + GAME_SIZE[0]) // 2
# The longest a compositor or window manager takes to start, on a busy two-core machine.
START_SECONDS = 30
# What GLib prints where a desktop asks for settings that its packages did not all install, as
# when a window manager is installed without its desktop's settings daemon.
MISSING_SCHEMA = re.compile(r"Settings schema '([^']+)' is not installed")
# The close box of the title bar that Qt draws itself, from the right end of the client area's
# top edge, up.
QT_CLOSE_BOX = (14, 16)


@dataclass(frozen=True)
class Window:
    """One of the program's windows as a desktop's tree shows it: its client area, the tree's
    own id for it, and whether it holds the focus where the tree tells."""
    rect: Rect
    id: object
    focused: object = None


def which_window(title):
    return {GAME_TITLE: "game", START_TITLE: "start"}.get(title, "box")


def big_enough_for_box(rect):
    return rect is not None and rect.width >= BOX_LEAST[0] and rect.height >= BOX_LEAST[1]


class Desktop:
    """A compositor of the test's own. A kind of desktop fills in how it starts, takes keys and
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

    def __init__(self, work, close_window):
        self.work = work
        self.close_window = close_window
        self.processes = []
        self.shots = 0
        self._runtime = None

    # What every desktop has ----------------------------------------------------------------
    def start(self):
        raise NotImplementedError

    @property
    def runtime(self):
        """The compositor's runtime folder: in the work folder, or, where the work folder's path
        is too long for the sockets in it (a package build's deep build folder, say), in a short
        folder under /tmp, removed once the test has ended (harness.folder_apart)."""
        if self._runtime is None:
            self._runtime = os.path.join(self.work, "runtime")
            if len(os.fsencode(self._runtime)) > harness.RUNTIME_MOST:
                self._runtime = harness.folder_apart("tumblet-run-")
        return self._runtime

    def make_runtime(self):
        os.makedirs(self.runtime, mode=0o700, exist_ok=True)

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
        """The program's windows that show, as {"start": Window, "game": Window, "box":
        Window}; None where the desktop has no tree to read them from."""
        return None

    def closes_under_box(self, program):
        """Whether the desktop can ask the game window to close while its box holds the
        focus."""
        return True

    def allowed_actions(self, program, which):
        """What the desktop lets a player do with one of the program's windows (CLOSE,
        MINIMIZE, ...), where it tells; else None."""
        return None

    def request_close(self, program):
        """Asks the game window to close, as the desktop's close box does."""
        raise NotImplementedError

    def focused(self, program, which):
        """Whether one of the program's windows holds the keyboard focus; None where the
        desktop does not tell."""
        return None

    def game_picture(self, sighting):
        """A picture holding the game window, and where its client area lies in it."""
        return self.screenshot(), sighting.game

    def as_user(self, args):
        return args

    def reachable(self, path):
        """A file of the tree or the build, at a path that the programs started by as_user()
        can read and run."""
        return path

    def own(self, path):
        pass

    def start_program(self, path, folder):
        """One run of the game, in a new folder of its own, the leak suppressions read from
        where the program's user can read them."""
        os.makedirs(folder)
        self.own(folder)
        env = self.game_env()
        if "LSAN_OPTIONS" in env:
            env["LSAN_OPTIONS"] = re.sub(
                r"(^|:)suppressions=([^:]+)",
                lambda found: found[1] + "suppressions=" + self.reachable(found[2]),
                env["LSAN_OPTIONS"])
        return harness.Program(self.as_user([self.reachable(path)]), env, folder)

    def log_file(self, name):
        return open(os.path.join(self.work, name), "wb")

    def spawn(self, args, env, log_name, **kwargs):
        with self.log_file(log_name) as log:
            process = subprocess.Popen(args, env=env, stdout=log, stderr=subprocess.STDOUT,
                                       stdin=subprocess.DEVNULL, **kwargs)
        process.log_name = log_name
        self.processes.append(process)
        return process

    def expect_running(self, process, doing):
        """Fails where PROCESS, a part of the desktop, has ended before DOING; skips where it
        ended for a part of its desktop that is not installed, as its log tells."""
        if process.poll() is None:
            return
        with open(os.path.join(self.work, process.log_name), errors="replace") as log:
            missing = MISSING_SCHEMA.search(log.read())
        if missing:
            raise Skip("%s is installed only in part: its settings schema %s is not installed "
                       "(scripts/setup test installs the whole desktop)"
                       % (self.name, missing[1]))
        raise Failure("%s ended with status %d before %s"
                      % (self.name, process.returncode, doing))

    def start_xvfb(self):
        """An X server of the test's own on a free display; returns its DISPLAY."""
        with self.log_file("xvfb.log") as log:
            server, display = xserver.start_xvfb(SCREEN, log)
        self.processes.append(server)
        return display

    def start_session_bus(self, env, log_name="dbus.log"):
        """A D-Bus session bus of the test's own, as desktops expect one, its socket in the
        runtime folder, which goes with the test; sets its address."""
        self.make_runtime()
        with self.log_file(log_name) as log:
            self.processes.append(xserver.start_session_bus(env, log, self.runtime))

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
            window = tree.get(which)
            return window.rect if window else None
        return self.find_in(self.screenshot(), which)

    def find_in(self, shot, which, game=None):
        """One window found in a screenshot by its colours: the start and game windows by
        their background, the box by its body inside the game window."""
        if which in ("start", "game"):
            # Only one of the two shows at a time: the area of their background is the one
            # that shows, whatever its size (which the steps check).
            rect = pixels.colour_box(shot, pixels.ORANGE)
            if rect is None or (rect.width > START_OR_GAME_WIDTH) != (which == "game"):
                return None
            return rect
        game = game or self.find_in(shot, "game")
        if not game:
            return None
        rect = pixels.colour_box(shot, pixels.BOX_BODY, within=game)
        return rect if big_enough_for_box(rect) else None


class X11Desktop(Desktop):
    """A window manager on an X server of the test's own: the X server's window tree is its
    tree, and the close box sends WM_DELETE_WINDOW."""

    # Each window manager's command, by the test's name for it.
    WINDOW_MANAGERS = {
        "openbox": ["openbox", "--sm-disable"],
        "kwin_x11": ["kwin_x11", "--replace"],
        "mutter_x11": ["mutter", "--replace", "--x11"],
        "xfwm4": ["xfwm4", "--replace"],
        "muffin": ["muffin", "--replace", "--x11"],
        "marco": ["marco", "--replace"],
        "metacity": ["metacity", "--replace"],
        "i3": ["i3"],
    }
    # What a window manager's first start leaves in the settings, where it asks a new user:
    # i3's configuration wizard writes the default configuration once answered, and holds the
    # keyboard until then (docs/desktops.md).
    FIRST_START_SETTINGS = {"i3": ("i3/config", "/etc/i3/config")}

    # Where both titles must show whole, the height of the title bar's part above a client area
    # that holds the title and nothing of the frame's own edges, by window manager. i3 puts its
    # title at the bar's left end, MATE's bar is a gradient the glyphs cannot be told from, and
    # Cinnamon's bar is caught mid-change just after the game window shows.
    TITLE_BARS = {"xfwm4": 24, "metacity": 30}

    def __init__(self, name, work, close_window):
        super().__init__(work, close_window)
        self.name = name
        self.wm = self.WINDOW_MANAGERS[name]
        if name in self.TITLE_BARS:
            self.check_titles, self.bar_height = True, self.TITLE_BARS[name]

    def start(self):
        need(self.wm[0], "Xvfb", *xserver.XDisplay.TOOLS, "xprop", "convert", self.close_window)
        self.make_runtime()
        self.env = self.base_env()
        if self.name in self.FIRST_START_SETTINGS:
            place, default = self.FIRST_START_SETTINGS[self.name]
            os.makedirs(os.path.dirname(os.path.join(self.env["XDG_CONFIG_HOME"], place)))
            shutil.copy(default, os.path.join(self.env["XDG_CONFIG_HOME"], place))
        self.env["DISPLAY"] = self.start_xvfb()
        self.x = xserver.XDisplay(self.env, self.close_window)
        self.start_session_bus(self.env)
        wm = self.spawn(self.wm, self.env, "wm.log")

        def managing():
            self.expect_running(wm, "managing the X server")
            return self.wm_running()

        harness.wait_for(managing, self.name + " managing the X server", START_SECONDS)

    def wm_running(self):
        return "window id" in self.x.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK",
                                         check=False)

    def game_env(self):
        return dict(self.env, XDG_SESSION_TYPE="x11")

    def key(self, name):
        self.x.key(name)

    def screenshot(self):
        return self.x.picture(self.next_shot())

    def windows(self, program):
        found = {}
        for window in self.x.windows(pid=program.pid):
            title = self.x.title(window)
            rect = self.x.rect(window)
            if rect is not None:
                found[which_window(title)] = Window(rect, window)
        return found

    def request_close(self, program):
        window = self.windows(program).get("game")
        if window is None:
            raise Failure("no game window to close")
        self.x.close(window.id)

    def focused(self, program, which):
        window = self.windows(program).get(which)
        return window is not None and self.x.focus() == str(window.id)

    def allowed_actions(self, program, which):
        window = self.windows(program).get(which)
        return self.x.allowed_actions(window.id) if window else None

    def game_picture(self, sighting):
        """What the game drew in its window, as the X server holds it: a compositing window
        manager's screen can lag behind it by a frame or leave a cell of an earlier one."""
        return (self.x.picture(self.next_shot(), sighting.game_id),
                Rect(0, 0, *GAME_SIZE))


class NestedDesktop(Desktop):
    """A Wayland compositor in a window of an X server of the test's own, as a desktop's
    developers run it: it takes its keys and pointer from that server, and its screen is that
    server's screen. It has no tree the test can read: windows are found by their colours."""

    socket = "tumblet-desktop"

    def compositor_tools(self):
        """What the compositor needs beyond the X server, looked for before anything starts."""
        return ()

    def start(self):
        need("Xvfb", "xdotool", "import", "convert", self.close_window, *self.compositor_tools())
        self.make_runtime()
        self.env = self.base_env()
        self.outer = dict(self.env, DISPLAY=self.start_xvfb())
        self.x = xserver.XDisplay(self.outer, self.close_window)
        self.start_session_bus(self.outer)
        self.start_compositor()
        compositor = self.processes[-1]

        def socket():
            self.expect_running(compositor, "making its Wayland socket")
            return os.path.exists(os.path.join(self.runtime, self.socket))

        harness.wait_for(socket, self.name + "'s Wayland socket", START_SECONDS)

    def start_compositor(self):
        raise NotImplementedError

    def game_env(self):
        env = dict(self.env, WAYLAND_DISPLAY=self.socket, QT_QPA_PLATFORM="wayland",
                   XDG_SESSION_TYPE="wayland")
        env["DBUS_SESSION_BUS_ADDRESS"] = self.outer["DBUS_SESSION_BUS_ADDRESS"]
        return env

    def key(self, name):
        self.x.key(name)

    def click(self, x, y):
        self.x.click(x, y)

    def screenshot(self):
        return self.x.picture(self.next_shot())

    def inner_display(self):
        """The compositor's XWayland, where the program runs on it; else None."""
        inner = self.game_env()
        return xserver.XDisplay(inner, self.close_window) if "DISPLAY" in inner else None

    def inner_x_window(self, program):
        """The game window's id on the compositor's XWayland, where the program runs on it."""
        inner = self.inner_display()
        found = inner.windows(title=GAME_TITLE, pid=program.pid) if inner else []
        return found[0] if found else None

    def request_close(self, program):
        window = self.inner_x_window(program)
        if window is not None:
            self.inner_display().close(window)
        else:
            self.close_native(program)

    def close_native(self, program):
        """The close box of the title bar that Qt draws itself where the compositor draws
        none: at the bar's right end."""
        game = self.find(program, "game")
        if not game:
            raise Failure("no game window to close")
        self.click(game.x + game.width - QT_CLOSE_BOX[0], game.y - QT_CLOSE_BOX[1])


def screen_size(separator="x"):
    """The screen's size as a compositor's option takes it: 1280x800, say."""
    return "%d%s%d" % (SCREEN[0], separator, SCREEN[1])
