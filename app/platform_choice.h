// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace tumblet::app {

// What the session tells Qt about the displays, read before Qt starts.
struct Session {
    std::string playerPlatform; // QT_QPA_PLATFORM or -platform, as the player gave it
    std::string sessionType;    // XDG_SESSION_TYPE
    std::string desktops;       // XDG_CURRENT_DESKTOP, a list such as "ubuntu:GNOME"
    bool wayland = false;       // WAYLAND_DISPLAY is set
    bool x11 = false;           // DISPLAY is set (on a Wayland desktop: its XWayland)
};

struct QtVersion {
    int major = 0;
    int minor = 0;
};

// The platform the game asks Qt for, or empty to leave Qt its own choice.
//
// GNOME's compositor draws no title bars for Wayland clients and, before the xdg-dialog
// protocol, places a client's modal box like any new window. A Qt older than 6.8 knows neither
// GNOME-style title bars nor that protocol, so natively it draws a foreign title bar and opens
// the game's boxes away from the game window; through XWayland the desktop frames the windows
// itself and holds each box over its window. Everywhere else, and on GNOME with Qt 6.8 and
// later, native Wayland is right and stays Qt's choice, as does whatever the player chose.
std::string platformFor(const Session& session, QtVersion qt);

// The session of this process: its environment, its command line and the Qt it runs on.
Session currentSession(int argc, char* argv[]);
QtVersion runningQt();

// Asks Qt for the platform platformFor() picks, through QT_QPA_PLATFORM. Call before the
// application object is built.
void choosePlatform(int argc, char* argv[]);

} // namespace tumblet::app
