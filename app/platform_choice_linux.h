// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "display_environment_linux.h"

#include <string>
#include <tuple>

namespace tumblet::app {

struct QtVersion {
    int major = 0;
    int minor = 0;

    // Releases in their order: by major version, then by minor. (A defaulted operator<=> would
    // say the same, but clang-tidy 14 takes the 0 it compares with for a null pointer.)
    friend bool operator<(QtVersion a, QtVersion b) {
        return std::tie(a.major, a.minor) < std::tie(b.major, b.minor);
    }
};

// The platform the game asks Qt for, or empty to leave Qt its own choice.
//
// GNOME's compositor draws no title bars for Wayland clients and, before the xdg-dialog
// protocol, places a client's modal box like any new window. A Qt older than 6.8 knows neither
// GNOME-style title bars nor that protocol, so natively it draws a foreign title bar and opens
// the game's boxes away from the game window; through XWayland the desktop frames the windows
// itself and holds each box over its window. Everywhere else, and on GNOME with Qt 6.8 and
// later, native Wayland is right and stays Qt's choice, as does whatever the player chose.
std::string platformFor(const DisplayEnvironment& displays, QtVersion qt);

// The Qt this process runs on.
QtVersion runningQt();

// Asks Qt for the platform platformFor() picks, through QT_QPA_PLATFORM, and returns the
// display environment as Qt will then see it: the one for the display check to follow. Call
// before the application object is built.
DisplayEnvironment choosePlatform(const DisplayEnvironment& displays, QtVersion qt);

} // namespace tumblet::app
