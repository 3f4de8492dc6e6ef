// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform_choice_linux.h"

#include <QtGlobal>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace tumblet::app {

namespace {

bool sameLetters(std::string_view a, std::string_view b) {
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

bool onGnome(const std::string& desktops) {
    std::string_view rest = desktops;
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        if (sameLetters(rest.substr(0, colon), "GNOME"))
            return true;
        rest.remove_prefix(colon == std::string_view::npos ? rest.size() : colon + 1);
    }
    return false;
}

// The first Qt whose Wayland platform draws GNOME-style title bars and marks modal boxes
// with the xdg-dialog protocol.
constexpr QtVersion GnomeReadyQt{6, 8};

} // namespace

std::string platformFor(const DisplayEnvironment& displays, QtVersion qt) {
    if (!displays.platform.empty() || displays.sessionType == "x11")
        return {};
    if (displays.waylandDisplay.empty() || displays.x11Display.empty() ||
        !onGnome(displays.desktops))
        return {};
    // Should XWayland not answer after all, Qt still has the Wayland display to fall back on.
    return qt < GnomeReadyQt ? "xcb;wayland" : std::string();
}

QtVersion runningQt() {
    QtVersion qt;
    if (std::sscanf(qVersion(), "%d.%d", &qt.major, &qt.minor) != 2)
        return {};
    return qt;
}

DisplayEnvironment choosePlatform(const DisplayEnvironment& displays, QtVersion qt) {
    const std::string platform = platformFor(displays, qt);
    if (platform.empty())
        return displays;
    setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
    DisplayEnvironment asked = displays;
    asked.platform = platform;
    return asked;
}

} // namespace tumblet::app
