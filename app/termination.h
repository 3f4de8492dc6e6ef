// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tumblet::app {

// Ends the program as "&Quit" does, with status 0 and every window closed, when the system asks
// it to stop (SIGTERM, or SIGINT from a terminal). Call once, after the application exists.
void quitOnTerminationSignals();

} // namespace tumblet::app
