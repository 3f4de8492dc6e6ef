// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace tumblet::app {

// What the desktop session tells the program about its displays, read once before Qt starts.
// The platform choice and the display check follow this value and never the environment, so
// that what one of them decides is what the other sees.
// g++ warns of a designated initializer that leaves out a member without an initializer of its
// own: an environment is built with every member named, or member by member.
struct DisplayEnvironment {
    // The platforms Qt is to try, as "wayland;xcb" (QT_QPA_PLATFORM or -platform: the player's,
    // or the one the game asks for); empty leaves Qt its own choice.
    std::string platform;
    std::string x11Display;         // DISPLAY or -display (on a Wayland desktop: its XWayland)
    std::string waylandDisplay;     // WAYLAND_DISPLAY: a socket's name in runtimeDir, or its path
    bool waylandHandedOver = false; // WAYLAND_SOCKET: the compositor handed over a connection
    std::string runtimeDir;         // XDG_RUNTIME_DIR
    std::string sessionType;        // XDG_SESSION_TYPE
    std::string desktops;           // XDG_CURRENT_DESKTOP, a list such as "ubuntu:GNOME"

    bool operator==(const DisplayEnvironment&) const = default;
};

// The display environment of this process, from its command line's Qt options and its
// environment, read as Qt reads them: an option given on the command line stands over its
// environment variable.
DisplayEnvironment readDisplayEnvironment(int argc, char* argv[]);

} // namespace tumblet::app
