// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "display_environment_linux.h"

#include <string>

struct xcb_connection_t;

namespace tumblet::app {

// Whether the program can reach the display its windows are to show on, found out before Qt
// looks: where Qt finds none it aborts, with advice to reinstall that does not apply. It follows
// the platform the session says Qt will take (X11 or Wayland, whichever the session offers, when
// it names none) and tries that display for real. Platforms that need no display, such as
// "offscreen", always pass.
class DisplayCheck {
public:
    explicit DisplayCheck(const DisplayEnvironment& displays);
    ~DisplayCheck();
    DisplayCheck(const DisplayCheck&) = delete;
    DisplayCheck& operator=(const DisplayCheck&) = delete;

    // Empty when the display answers; otherwise the one line to tell the player.
    const std::string& problem() const { return problem_; }

    // The X connection of the check is held until Qt has its own: an X server that has just lost
    // its last client resets, and refuses a connection made in the meantime.
    void release();

private:
    std::string problem_;
    xcb_connection_t* held_ = nullptr;
};

} // namespace tumblet::app
