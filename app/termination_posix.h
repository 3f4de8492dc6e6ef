// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <csignal>

namespace tumblet::app {

// Ends the program as "&Quit" does, with status 0 and every window closed, when the system asks
// it to stop (SIGTERM, or SIGINT from a terminal). Catch the signals first thing, and quit on
// them once the application exists: a signal that comes in between ends the event loop as
// soon as it runs.
void catchTerminationSignals();
void quitOnTerminationSignals();

// The bound on taking the game and Qt down once the event loop has ended with `status`: while
// it lives, SIGTERM and SIGINT end the process at once with that status, and so does the end of
// a second, should taking Qt down not finish by then. Its end lifts the bound and gives the
// signals back the handlers they had.
class TeardownBound {
public:
    explicit TeardownBound(int status);
    ~TeardownBound();
    TeardownBound(const TeardownBound&) = delete;
    TeardownBound& operator=(const TeardownBound&) = delete;

private:
    struct sigaction terminate_ = {};
    struct sigaction interrupt_ = {};
    struct sigaction alarm_ = {};
};

} // namespace tumblet::app
