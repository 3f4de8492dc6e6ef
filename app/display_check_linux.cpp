// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
#include "display_check_linux.h"

#include <xcb/xcb.h>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace tumblet::app {

namespace {

// The platforms a list such as "wayland;xcb:option=1" names, without their options.
std::vector<std::string> platformNames(const std::string& list) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t end = list.find(';', start);
        if (end == std::string::npos)
            end = list.size();
        const std::string entry = list.substr(start, end - start);
        if (!entry.empty())
            names.push_back(entry.substr(0, entry.find(':')));
        start = end + 1;
    }
    return names;
}

bool isX11(const std::string& platform) {
    return platform == "xcb";
}
bool isWayland(const std::string& platform) {
    return platform.starts_with("wayland");
}

// Whether something takes connections on the local socket at `path`.
bool answers(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool connected =
        connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return connected;
}

// Connects to the compositor's socket as the Wayland client library does; empty when it answers.
std::string waylandProblem(const DisplayEnvironment& displays) {
    if (displays.waylandHandedOver)
        return {};
    const std::string name =
        displays.waylandDisplay.empty() ? "wayland-0" : displays.waylandDisplay;
    const std::string shown =
        displays.waylandDisplay.empty() ? name : "WAYLAND_DISPLAY=" + displays.waylandDisplay;
    std::string path = name;
    if (name.front() != '/') {
        if (displays.runtimeDir.empty())
            return "XDG_RUNTIME_DIR is not set, so " + shown + " cannot be found";
        path = displays.runtimeDir + "/" + name;
    }
    return answers(path) ? std::string() : "no Wayland compositor answers on " + shown;
}

// The displays Qt may take for the platforms it is given; with none given, those the session
// offers. A platform of its own, as "offscreen", needs none.
struct Wanted {
    bool none = false;
    bool x11 = false;
    bool wayland = false;
};

Wanted wantedDisplays(const DisplayEnvironment& displays) {
    const std::vector<std::string> platforms = platformNames(displays.platform);
    if (platforms.empty())
        return {false, !displays.x11Display.empty(), !displays.waylandDisplay.empty()};
    Wanted wanted;
    for (const std::string& platform : platforms) {
        wanted.none = wanted.none || (!isX11(platform) && !isWayland(platform));
        wanted.x11 = wanted.x11 || isX11(platform);
        wanted.wayland = wanted.wayland || isWayland(platform);
    }
    return wanted;
}

std::string cannotOpen(const std::string& reasons) {
    return "tumblet: cannot open a display (" + reasons + "); start it from a desktop session";
}

} // namespace

DisplayCheck::DisplayCheck(const DisplayEnvironment& displays) {
    const std::string& x11 = displays.x11Display;
    const Wanted wanted = wantedDisplays(displays);
    if (wanted.none)
        return;
    if (!wanted.x11 && !wanted.wayland) {
        problem_ = cannotOpen("DISPLAY and WAYLAND_DISPLAY are not set");
        return;
    }
    std::string reasons;
    if (wanted.x11) {
        if (x11.empty()) {
            reasons = "DISPLAY is not set";
        } else {
            held_ = xcb_connect(x11.c_str(), nullptr);
            if (xcb_connection_has_error(held_) == 0)
                return;
            release();
            reasons = "no X server answers on DISPLAY=" + x11;
        }
    }
    if (wanted.wayland) {
        const std::string wayland = waylandProblem(displays);
        if (wayland.empty())
            return;
        reasons += (reasons.empty() ? "" : ", ") + wayland;
    }
    problem_ = cannotOpen(reasons);
}

DisplayCheck::~DisplayCheck() {
    release();
}

void DisplayCheck::release() {
    if (held_ != nullptr)
        xcb_disconnect(held_);
    held_ = nullptr;
}

} // namespace tumblet::app
