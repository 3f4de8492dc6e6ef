// SPDX-License-Identifier: GPL-3.0-or-later
// The platform the game asks Qt for, for each desktop session and Qt release.
#include "platform_choice.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using tumblet::app::platformFor;
using tumblet::app::QtVersion;
using tumblet::app::Session;

struct Case {
    const char* what;
    Session session;
    QtVersion qt;
    const char* platform; // "" leaves Qt its own choice
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.what;
}

// A GNOME session on Wayland as it starts a program: XWayland's DISPLAY beside the Wayland one.
Session gnomeWayland(const char* desktops = "GNOME") {
    return {"", "wayland", desktops, true, true};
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
    {"the player's platform wins", {"wayland", "wayland", "GNOME", true, true}, Debian12, ""},
    {"the player's xcb stays as given", {"xcb", "wayland", "GNOME", true, true}, Debian12, ""},
    {"GNOME on Wayland without XWayland", {"", "wayland", "GNOME", true, false}, Debian12, ""},
    {"GNOME on X11", {"", "x11", "GNOME", false, true}, Debian12, ""},
    {"GNOME on X11 with a Wayland display", {"", "x11", "GNOME", true, true}, Debian12, ""},
    {"KDE Plasma on Wayland", {"", "wayland", "KDE", true, true}, Debian12, ""},
    {"sway", {"", "wayland", "sway", true, true}, Debian12, ""},
    {"no desktop named", {"", "wayland", "", true, true}, Debian12, ""},
    {"no session type, GNOME's displays", {"", "", "GNOME", true, true}, Debian12, "xcb;wayland"},
};

class PlatformChoice : public testing::TestWithParam<Case> {};

TEST_P(PlatformChoice, FollowsTheDesktopAndTheQt) {
    const Case& c = GetParam();
    EXPECT_EQ(platformFor(c.session, c.qt), c.platform);
}

INSTANTIATE_TEST_SUITE_P(Sessions, PlatformChoice, testing::ValuesIn(Cases));

} // namespace
