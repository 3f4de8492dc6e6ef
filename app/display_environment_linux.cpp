// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
#include "display_environment_linux.h"

#include <cstdlib>
#include <string_view>

namespace tumblet::app {

namespace {

// An environment variable's value; empty when it is not set.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

// The value of a Qt option such as "-platform NAME" (or "--platform NAME"), or of the
// environment variable that stands in for it.
std::string qtOption(int argc, char* argv[], std::string_view name, const char* variable) {
    for (int n = 1; n + 1 < argc; ++n) {
        std::string_view arg = argv[n];
        if (arg.starts_with("--"))
            arg.remove_prefix(1);
        if (arg.starts_with('-') && arg.substr(1) == name)
            return argv[n + 1];
    }
    return environment(variable);
}

} // namespace

DisplayEnvironment readDisplayEnvironment(int argc, char* argv[]) {
    return {
        .platform = qtOption(argc, argv, "platform", "QT_QPA_PLATFORM"),
        .x11Display = qtOption(argc, argv, "display", "DISPLAY"),
        .waylandDisplay = environment("WAYLAND_DISPLAY"),
        .waylandHandedOver = !environment("WAYLAND_SOCKET").empty(),
        .runtimeDir = environment("XDG_RUNTIME_DIR"),
        .sessionType = environment("XDG_SESSION_TYPE"),
        .desktops = environment("XDG_CURRENT_DESKTOP"),
    };
}

} // namespace tumblet::app
