// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
// The check for a display, run before Qt is started, on a session each test gives it.
#include "display_check_linux.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using tumblet::app::DisplayCheck;
using tumblet::app::DisplayEnvironment;
namespace fs = std::filesystem;

// A display number with no X server behind it: neither its socket nor its lock file exists.
std::string deadX11Display() {
    for (int n = 700;; ++n) {
        const std::string number = std::to_string(n);
        if (!fs::exists("/tmp/.X11-unix/X" + number) && !fs::exists("/tmp/.X" + number + "-lock"))
            return ":" + number;
    }
}

class DisplayCheckTest : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/display-check-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        runtime_ = pattern;
    }

    void TearDown() override {
        if (compositor_ >= 0)
            close(compositor_);
        fs::remove_all(runtime_);
    }

    // A session whose Wayland display is a socket that takes connections, where a compositor
    // keeps its own.
    DisplayEnvironment listeningCompositor() {
        const std::string path = runtime_ + "/wayland-test";
        compositor_ = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        EXPECT_EQ(bind(compositor_, reinterpret_cast<const sockaddr*>(&address), sizeof address),
                  0);
        EXPECT_EQ(listen(compositor_, 4), 0);
        return waylandOnly("wayland-test", runtime_);
    }

    // A session with a Wayland display alone, its socket's name in `runtimeDir`.
    static DisplayEnvironment waylandOnly(const std::string& display,
                                          const std::string& runtimeDir) {
        DisplayEnvironment displays;
        displays.waylandDisplay = display;
        displays.runtimeDir = runtimeDir;
        return displays;
    }

    static std::string problemWith(const DisplayEnvironment& displays) {
        return DisplayCheck(displays).problem();
    }

    std::string runtime_;
    int compositor_ = -1;
};

TEST_F(DisplayCheckTest, NoDisplayAtAllIsOneClearLine) {
    EXPECT_EQ(problemWith({}), "tumblet: cannot open a display (DISPLAY and WAYLAND_DISPLAY are "
                               "not set); start it from a desktop session");
}

TEST_F(DisplayCheckTest, AnXDisplayWithNoServerBehindItIsNamed) {
    DisplayEnvironment displays;
    displays.x11Display = deadX11Display();
    EXPECT_EQ(problemWith(displays), "tumblet: cannot open a display (no X server answers on "
                                     "DISPLAY=" +
                                         displays.x11Display +
                                         "); start it from a desktop session");
    displays.platform = "xcb";
    EXPECT_NE(problemWith(displays), "");
}

TEST_F(DisplayCheckTest, PlatformsThatNeedNoDisplayPass) {
    for (const char* platform : {"offscreen", "minimal", "offscreen:size=100x100"}) {
        DisplayEnvironment displays;
        displays.platform = platform;
        EXPECT_EQ(problemWith(displays), "") << platform;
    }
}

TEST_F(DisplayCheckTest, AWaylandCompositorThatAnswersPasses) {
    DisplayEnvironment displays = listeningCompositor();
    EXPECT_EQ(problemWith(displays), "");
    displays.platform = "wayland";
    EXPECT_EQ(problemWith(displays), "");
    // Listed first, Wayland answers for the X display behind it that does not.
    displays.platform = "wayland;xcb";
    displays.x11Display = deadX11Display();
    EXPECT_EQ(problemWith(displays), "");
    displays.waylandDisplay = runtime_ + "/wayland-test";
    displays.runtimeDir.clear();
    EXPECT_EQ(problemWith(displays), "") << "an absolute WAYLAND_DISPLAY";
}

TEST_F(DisplayCheckTest, AWaylandDisplayWithNoCompositorIsNamed) {
    DisplayEnvironment displays = waylandOnly("wayland-gone", runtime_);
    EXPECT_EQ(problemWith(displays),
              "tumblet: cannot open a display (no Wayland compositor answers on "
              "WAYLAND_DISPLAY=wayland-gone); start it from a desktop session");
    displays.runtimeDir.clear();
    EXPECT_NE(problemWith(displays).find("XDG_RUNTIME_DIR is not set"), std::string::npos);
    displays.waylandHandedOver = true;
    EXPECT_EQ(problemWith(displays), "") << "a connection the compositor handed over";
}

TEST_F(DisplayCheckTest, OnlyThePlatformAskedForCounts) {
    // Qt told to use X11 does not fall back to the compositor that answers, nor the reverse.
    DisplayEnvironment displays = listeningCompositor();
    displays.platform = "xcb";
    EXPECT_EQ(problemWith(displays), "tumblet: cannot open a display (DISPLAY is not set); start "
                                     "it from a desktop session");
    displays.platform = "wayland";
    EXPECT_EQ(problemWith(displays), "");
}

} // namespace
