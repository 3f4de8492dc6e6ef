// SPDX-License-Identifier: GPL-3.0-or-later
// The check for a display, run before Qt is started, on an environment each test sets itself.
#include "display_check.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

using tumblet::app::DisplayCheck;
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
        for (const char* name : Variables) {
            const char* value = std::getenv(name);
            saved_.emplace_back(value == nullptr ? "" : value);
            unsetenv(name);
        }
        char pattern[] = "/tmp/display-check-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        runtime_ = pattern;
    }

    void TearDown() override {
        if (compositor_ >= 0)
            close(compositor_);
        fs::remove_all(runtime_);
        for (std::size_t n = 0; n < Variables.size(); ++n) {
            if (saved_[n].empty())
                unsetenv(Variables[n]);
            else
                setenv(Variables[n], saved_[n].c_str(), 1);
        }
    }

    // A socket that takes connections, where a Wayland compositor keeps its own.
    std::string listeningCompositor() {
        const std::string path = runtime_ + "/wayland-test";
        compositor_ = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        EXPECT_EQ(bind(compositor_, reinterpret_cast<const sockaddr*>(&address), sizeof address),
                  0);
        EXPECT_EQ(listen(compositor_, 4), 0);
        setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
        return "wayland-test";
    }

    static std::string problemWith(std::vector<std::string> arguments = {}) {
        arguments.insert(arguments.begin(), "tumblet");
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        return DisplayCheck(static_cast<int>(arguments.size()), argv.data()).problem();
    }

    static constexpr std::array Variables = {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET",
                                             "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"};
    std::vector<std::string> saved_;
    std::string runtime_;
    int compositor_ = -1;
};

TEST_F(DisplayCheckTest, NoDisplayAtAllIsOneClearLine) {
    EXPECT_EQ(problemWith(), "tumblet: cannot open a display (DISPLAY and WAYLAND_DISPLAY are not "
                             "set); start it from a desktop session");
}

TEST_F(DisplayCheckTest, AnXDisplayWithNoServerBehindItIsNamed) {
    const std::string display = deadX11Display();
    setenv("DISPLAY", display.c_str(), 1);
    EXPECT_EQ(problemWith(), "tumblet: cannot open a display (no X server answers on DISPLAY=" +
                                 display + "); start it from a desktop session");
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    EXPECT_NE(problemWith(), "");
}

TEST_F(DisplayCheckTest, PlatformsThatNeedNoDisplayPass) {
    for (const char* platform : {"offscreen", "minimal", "offscreen:size=100x100"}) {
        setenv("QT_QPA_PLATFORM", platform, 1);
        EXPECT_EQ(problemWith(), "") << platform;
    }
    unsetenv("QT_QPA_PLATFORM");
    EXPECT_EQ(problemWith({"-platform", "offscreen"}), "");
    EXPECT_EQ(problemWith({"--platform", "minimal"}), "");
}

TEST_F(DisplayCheckTest, AWaylandCompositorThatAnswersPasses) {
    setenv("WAYLAND_DISPLAY", listeningCompositor().c_str(), 1);
    EXPECT_EQ(problemWith(), "");
    setenv("QT_QPA_PLATFORM", "wayland", 1);
    EXPECT_EQ(problemWith(), "");
    // Listed first, Wayland answers for the X display behind it that does not.
    setenv("QT_QPA_PLATFORM", "wayland;xcb", 1);
    setenv("DISPLAY", deadX11Display().c_str(), 1);
    EXPECT_EQ(problemWith(), "");
    setenv("WAYLAND_DISPLAY", (runtime_ + "/wayland-test").c_str(), 1);
    EXPECT_EQ(problemWith(), "") << "an absolute WAYLAND_DISPLAY";
}

TEST_F(DisplayCheckTest, AWaylandDisplayWithNoCompositorIsNamed) {
    setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
    setenv("WAYLAND_DISPLAY", "wayland-gone", 1);
    EXPECT_EQ(problemWith(), "tumblet: cannot open a display (no Wayland compositor answers on "
                             "WAYLAND_DISPLAY=wayland-gone); start it from a desktop session");
    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_NE(problemWith().find("XDG_RUNTIME_DIR is not set"), std::string::npos);
}

TEST_F(DisplayCheckTest, OnlyThePlatformAskedForCounts) {
    // Qt told to use X11 does not fall back to the compositor that answers, nor the reverse.
    setenv("WAYLAND_DISPLAY", listeningCompositor().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    EXPECT_EQ(problemWith(), "tumblet: cannot open a display (DISPLAY is not set); start it from "
                             "a desktop session");
    EXPECT_EQ(problemWith({"-platform", "wayland"}), "");
}

} // namespace
