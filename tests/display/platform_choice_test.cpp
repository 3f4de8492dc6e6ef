// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
// The platform the game asks Qt for, for each desktop session and Qt release.
#include "platform_choice_linux.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

namespace {

using tumblet::app::DisplayEnvironment;
using tumblet::app::platformFor;
using tumblet::app::QtVersion;

struct Case {
    const char* what;
    DisplayEnvironment displays;
    QtVersion qt;
    const char* platform; // "" leaves Qt its own choice
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.what;
}

// A session of the given type and desktops, with a Wayland display, an X display or both.
DisplayEnvironment desktop(const char* platform, const char* type, const char* desktops,
                           bool wayland, bool x11) {
    return {.platform = platform,
            .x11Display = x11 ? ":0" : "",
            .waylandDisplay = wayland ? "wayland-0" : "",
            .waylandHandedOver = false,
            .runtimeDir = "",
            .sessionType = type,
            .desktops = desktops};
}

// A GNOME session on Wayland as it starts a program: XWayland's DISPLAY beside the Wayland one.
DisplayEnvironment gnomeWayland(const char* desktops = "GNOME") {
    return desktop("", "wayland", desktops, true, true);
}

constexpr QtVersion Debian12{6, 4};
constexpr QtVersion Debian13{6, 8};

const Case Cases[] = {
    {"GNOME on Wayland, Qt 6.4: XWayland", gnomeWayland(), Debian12, "xcb;wayland"},
    {"GNOME on Wayland, Qt 6.8: native", gnomeWayland(), Debian13, ""},
    {"GNOME on Wayland, Qt 6.7: XWayland", gnomeWayland(), {6, 7}, "xcb;wayland"},
    {"GNOME on Wayland, Qt 7.0: native", gnomeWayland(), {7, 0}, ""},
    {"GNOME among other names", gnomeWayland("ubuntu:GNOME"), Debian12, "xcb;wayland"},
    {"GNOME Classic", gnomeWayland("GNOME-Classic:GNOME"), Debian12, "xcb;wayland"},
    {"GNOME in other letters", gnomeWayland("gnome"), Debian12, "xcb;wayland"},
    {"a name that only starts with GNOME", gnomeWayland("GNOME-Flashback"), Debian12, ""},
    {"the player's platform wins", desktop("wayland", "wayland", "GNOME", true, true), Debian12,
     ""},
    {"the player's xcb stays as given", desktop("xcb", "wayland", "GNOME", true, true), Debian12,
     ""},
    {"GNOME on Wayland without XWayland", desktop("", "wayland", "GNOME", true, false), Debian12,
     ""},
    {"GNOME on X11", desktop("", "x11", "GNOME", false, true), Debian12, ""},
    {"GNOME on X11 with a Wayland display", desktop("", "x11", "GNOME", true, true), Debian12, ""},
    {"KDE Plasma on Wayland", desktop("", "wayland", "KDE", true, true), Debian12, ""},
    {"sway", desktop("", "wayland", "sway", true, true), Debian12, ""},
    {"no desktop named", desktop("", "wayland", "", true, true), Debian12, ""},
    {"no session type, GNOME's displays", desktop("", "", "GNOME", true, true), Debian12,
     "xcb;wayland"},
};

class PlatformChoice : public testing::TestWithParam<Case> {};

TEST_P(PlatformChoice, FollowsTheDesktopAndTheQt) {
    const Case& c = GetParam();
    EXPECT_EQ(platformFor(c.displays, c.qt), c.platform);
}

// A case's description in one word each, as a test name can hold it: "GNOME on X11" gives
// GNOMEOnX11.
std::string caseName(const testing::TestParamInfo<Case>& info) {
    std::string name;
    bool wordStart = true;
    for (const char* c = info.param.what; *c != '\0'; ++c) {
        const auto letter = static_cast<unsigned char>(*c);
        if (!std::isalnum(letter)) {
            wordStart = true;
            continue;
        }
        name += static_cast<char>(wordStart ? std::toupper(letter) : letter);
        wordStart = false;
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Sessions, PlatformChoice, testing::ValuesIn(Cases), caseName);

} // namespace
