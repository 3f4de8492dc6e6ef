// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
// The display environment read once from the command line and the environment, and the platform the
// game asks Qt for, as Qt then finds it and as the display check is handed it.
#include "cleared_environment.h"
#include "display_environment_linux.h"
#include "platform_choice_linux.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace tumblet::app {

// Checks how the command line and the environment variables become one DisplayEnvironment, and
// when the game picks a platform itself. The tests set variables in a cleared environment, read
// them back with a made-up argv and compare whole structs or single fields. The last two hand such
// a reading to choosePlatform with a Qt version, then look at the environment again to see what
// the choice left there. This printer spells out the fields when a comparison of structs fails.
void PrintTo(const DisplayEnvironment& s, std::ostream* out) {
    *out << "{platform \"" << s.platform << "\", DISPLAY \"" << s.x11Display
         << "\", WAYLAND_DISPLAY \"" << s.waylandDisplay << "\", handed over "
         << s.waylandHandedOver << ", runtime \"" << s.runtimeDir << "\", type \"" << s.sessionType
         << "\", desktops \"" << s.desktops << "\"}";
}

} // namespace tumblet::app

namespace {

using tumblet::app::DisplayEnvironment;

using Variables = std::vector<std::pair<const char*, const char*>>;

// Each test starts from an environment without the session's variables, and leaves it as it was.
class SessionTest : public testing::Test {
protected:
    // Adds to what is set already and replaces a value of the same name, so variables from an
    // earlier call in the same test stay.
    static void set(const Variables& variables) {
        for (const auto& [name, value] : variables)
            setenv(name, value, 1);
    }

    // Puts the program's name in front, so a test passes only what follows it. The list is taken
    // by value because argv needs writable strings that live until the call returns.
    static DisplayEnvironment read(std::vector<std::string> arguments = {}) {
        arguments.insert(arguments.begin(), "tumblet");
        std::vector<char*> argv;
        // The pointers are taken only after the insertion above, which may move the strings and
        // leave earlier pointers dangling.
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        // The count comes from the strings, not from argv, whose closing null pointer is no
        // argument.
        return tumblet::app::readDisplayEnvironment(static_cast<int>(arguments.size()),
                                                    argv.data());
    }

    // A variable that the reading uses but this list lacks would let the session running the tests
    // change their results.
    static constexpr std::array Names = {
        "QT_QPA_PLATFORM", "DISPLAY",          "WAYLAND_DISPLAY",    "WAYLAND_SOCKET",
        "XDG_RUNTIME_DIR", "XDG_SESSION_TYPE", "XDG_CURRENT_DESKTOP"};
    // GoogleTest makes a new fixture for each test, so the clearing comes before the test's own
    // calls to set.
    tumblet::test::ClearedEnvironment cleared_{Names};
};

TEST_F(SessionTest, EachVariableHasItsPlace) {
    // With no variables and no options the reading equals a default-made struct, the starting
    // point for the tests below.
    EXPECT_EQ(read(), DisplayEnvironment{});
    set({{"QT_QPA_PLATFORM", "wayland;xcb"},
         {"DISPLAY", ":1"},
         {"WAYLAND_DISPLAY", "wayland-1"},
         {"WAYLAND_SOCKET", "5"},
         {"XDG_RUNTIME_DIR", "/run/user/1000"},
         {"XDG_SESSION_TYPE", "wayland"},
         {"XDG_CURRENT_DESKTOP", "ubuntu:GNOME"}});
    // Comparing the whole struct also catches a value that lands in the wrong field.
    // WAYLAND_SOCKET's "5" shows up only as a flag that is true.
    EXPECT_EQ(read(), (DisplayEnvironment{.platform = "wayland;xcb",
                                          .x11Display = ":1",
                                          .waylandDisplay = "wayland-1",
                                          .waylandHandedOver = true,
                                          .runtimeDir = "/run/user/1000",
                                          .sessionType = "wayland",
                                          .desktops = "ubuntu:GNOME"}));
}

TEST_F(SessionTest, TheCommandLineStandsOverTheEnvironment) {
    struct Case {
        std::vector<std::string> arguments;
        const char* platform;
        const char* x11Display;
    };
    set({{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ":1"}});
    // An option replaces only its own variable: with -display :7 the platform is still the
    // environment's xcb. The platform option counts with one dash or two, but not without any.
    const Case cases[] = {
        {{}, "xcb", ":1"},
        {{"-platform", "offscreen"}, "offscreen", ":1"},
        {{"--platform", "minimal"}, "minimal", ":1"},
        {{"-display", ":7"}, "xcb", ":7"},
        {{"-display", ":7", "-platform", "wayland"}, "wayland", ":7"},
        {{"-platform"}, "xcb", ":1"}, // an option without its value is no option
        {{"platform", "wayland"}, "xcb", ":1"},
    };
    for (const Case& c : cases) {
        const DisplayEnvironment displays = read(c.arguments);
        EXPECT_EQ(displays.platform, c.platform) << testing::PrintToString(c.arguments);
        EXPECT_EQ(displays.x11Display, c.x11Display) << testing::PrintToString(c.arguments);
    }
}

// Major and minor version of Qt, one on each side of 6.8, where the game's choice changes.
constexpr tumblet::app::QtVersion Debian12{6, 4};
constexpr tumblet::app::QtVersion Debian13{6, 8};

// GNOME on Wayland, XWayland beside it: where the game asks a Qt before 6.8 for X11.
const Variables GnomeWayland = {{"DISPLAY", ":0"},
                                {"WAYLAND_DISPLAY", "wayland-0"},
                                {"XDG_SESSION_TYPE", "wayland"},
                                {"XDG_CURRENT_DESKTOP", "GNOME"}};

TEST_F(SessionTest, ThePlatformAskedForIsWhatQtAndTheCheckSee) {
    set(GnomeWayland);
    const DisplayEnvironment chosen = tumblet::app::choosePlatform(read(), Debian12);
    EXPECT_EQ(chosen.platform, "xcb;wayland");
    // No option is passed here, so this second reading can match only if choosePlatform also put
    // its choice into the environment, and left the other variables alone.
    EXPECT_EQ(read(), chosen) << "the displays Qt reads once the game has asked";
    // Given its own result, with the platform now filled in, the function must return it unchanged
    // rather than choose again.
    EXPECT_EQ(tumblet::app::choosePlatform(chosen, Debian12), chosen) << "asked once only";
}

TEST_F(SessionTest, WhereTheGameAsksNothingTheSessionStaysAsRead) {
    // Two separate reasons to ask nothing: a Qt of 6.8, or a platform the player named, even with
    // the 6.4 that would otherwise get "xcb;wayland".
    const std::pair<std::vector<std::string>, tumblet::app::QtVersion> cases[] = {
        {{}, Debian13},
        {{"-platform", "wayland"}, Debian12},
    };
    set(GnomeWayland);
    for (const auto& [arguments, qt] : cases) {
        const DisplayEnvironment displays = read(arguments);
        EXPECT_EQ(tumblet::app::choosePlatform(displays, qt), displays)
            << testing::PrintToString(arguments);
        // In the second case "wayland" is in the struct but came from the command line, so it must
        // not turn up in the variable. In the first, both stay without a platform.
        EXPECT_EQ(std::getenv("QT_QPA_PLATFORM"), nullptr) << testing::PrintToString(arguments);
    }
}

} // namespace
