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
using tumblet::app::Session;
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
    Session listeningCompositor() {
        const std::string path = runtime_ + "/wayland-test";
        compositor_ = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        EXPECT_EQ(bind(compositor_, reinterpret_cast<const sockaddr*>(&address), sizeof address),
                  0);
        EXPECT_EQ(listen(compositor_, 4), 0);
        return waylandSession("wayland-test", runtime_);
    }

    // A session with a Wayland display alone, its socket's name in `runtimeDir`.
    static Session waylandSession(const std::string& display, const std::string& runtimeDir) {
        Session session;
        session.waylandDisplay = display;
        session.runtimeDir = runtimeDir;
        return session;
    }

    static std::string problemWith(const Session& session) {
        return DisplayCheck(session).problem();
    }

    std::string runtime_;
    int compositor_ = -1;
};

TEST_F(DisplayCheckTest, NoDisplayAtAllIsOneClearLine) {
    EXPECT_EQ(problemWith({}), "tumblet: cannot open a display (DISPLAY and WAYLAND_DISPLAY are "
                               "not set); start it from a desktop session");
}

TEST_F(DisplayCheckTest, AnXDisplayWithNoServerBehindItIsNamed) {
    Session session;
    session.x11Display = deadX11Display();
    EXPECT_EQ(problemWith(session), "tumblet: cannot open a display (no X server answers on "
                                    "DISPLAY=" +
                                        session.x11Display + "); start it from a desktop session");
    session.platform = "xcb";
    EXPECT_NE(problemWith(session), "");
}

TEST_F(DisplayCheckTest, PlatformsThatNeedNoDisplayPass) {
    for (const char* platform : {"offscreen", "minimal", "offscreen:size=100x100"}) {
        Session session;
        session.platform = platform;
        EXPECT_EQ(problemWith(session), "") << platform;
    }
}

TEST_F(DisplayCheckTest, AWaylandCompositorThatAnswersPasses) {
    Session session = listeningCompositor();
    EXPECT_EQ(problemWith(session), "");
    session.platform = "wayland";
    EXPECT_EQ(problemWith(session), "");
    // Listed first, Wayland answers for the X display behind it that does not.
    session.platform = "wayland;xcb";
    session.x11Display = deadX11Display();
    EXPECT_EQ(problemWith(session), "");
    session.waylandDisplay = runtime_ + "/wayland-test";
    session.runtimeDir.clear();
    EXPECT_EQ(problemWith(session), "") << "an absolute WAYLAND_DISPLAY";
}

TEST_F(DisplayCheckTest, AWaylandDisplayWithNoCompositorIsNamed) {
    Session session = waylandSession("wayland-gone", runtime_);
    EXPECT_EQ(problemWith(session),
              "tumblet: cannot open a display (no Wayland compositor answers on "
              "WAYLAND_DISPLAY=wayland-gone); start it from a desktop session");
    session.runtimeDir.clear();
    EXPECT_NE(problemWith(session).find("XDG_RUNTIME_DIR is not set"), std::string::npos);
    session.waylandHandedOver = true;
    EXPECT_EQ(problemWith(session), "") << "a connection the compositor handed over";
}

TEST_F(DisplayCheckTest, OnlyThePlatformAskedForCounts) {
    // Qt told to use X11 does not fall back to the compositor that answers, nor the reverse.
    Session session = listeningCompositor();
    session.platform = "xcb";
    EXPECT_EQ(problemWith(session), "tumblet: cannot open a display (DISPLAY is not set); start "
                                    "it from a desktop session");
    session.platform = "wayland";
    EXPECT_EQ(problemWith(session), "");
}

} // namespace
