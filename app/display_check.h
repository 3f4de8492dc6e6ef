// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

struct xcb_connection_t;

namespace tumblet::app {

// Whether the program can reach the display its windows are to show on, found out before Qt
// looks: where Qt finds none it aborts, with advice to reinstall that does not apply. It follows
// the platform Qt will take (QT_QPA_PLATFORM or -platform; X11 or Wayland from the session when
// neither is given) and tries that display for real. Platforms that need no display, such as
// "offscreen", always pass.
class DisplayCheck {
public:
    DisplayCheck(int argc, char* argv[]);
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
