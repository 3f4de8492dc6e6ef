// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tumblet::app {

// Ends the program as "&Quit" does, with status 0 and every window closed, when the system asks
// it to stop (SIGTERM, or SIGINT from a terminal). Call once, after the application exists.
void quitOnTerminationSignals();

// Once the event loop has ended: from here on SIGTERM and SIGINT end the process at once with
// `status`, and so does the end of a second, should taking Qt down not finish by then.
void boundTeardown(int status);
// Taking Qt down has finished: the second's bound is lifted.
void teardownFinished();

} // namespace tumblet::app
