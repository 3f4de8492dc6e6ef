// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform_choice.h"
#include "qt_options.h"

#include <QtGlobal>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace tumblet::app {

namespace {

bool sameLetters(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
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

bool before(QtVersion qt, QtVersion other) {
    return qt.major != other.major ? qt.major < other.major : qt.minor < other.minor;
}

} // namespace

std::string platformFor(const Session& session, QtVersion qt) {
    if (!session.playerPlatform.empty() || session.sessionType == "x11")
        return {};
    if (!session.wayland || !session.x11 || !onGnome(session.desktops))
        return {};
    // Should XWayland not answer after all, Qt still has the Wayland display to fall back on.
    return before(qt, GnomeReadyQt) ? "xcb;wayland" : std::string();
}

Session currentSession(int argc, char* argv[]) {
    return {qtOption(argc, argv, "platform", "QT_QPA_PLATFORM"), environment("XDG_SESSION_TYPE"),
            environment("XDG_CURRENT_DESKTOP"), !environment("WAYLAND_DISPLAY").empty(),
            !qtOption(argc, argv, "display", "DISPLAY").empty()};
}

QtVersion runningQt() {
    QtVersion qt;
    if (std::sscanf(qVersion(), "%d.%d", &qt.major, &qt.minor) != 2)
        return {};
    return qt;
}

void choosePlatform(int argc, char* argv[]) {
    const std::string platform = platformFor(currentSession(argc, argv), runningQt());
    if (!platform.empty())
        setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
}

} // namespace tumblet::app
