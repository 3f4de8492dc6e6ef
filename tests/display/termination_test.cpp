// SPDX-License-Identifier: GPL-3.0-or-later
// Once the event loop is over, the program ends with the loop's status even where taking Qt
// down never finishes, and at once on SIGTERM. Each case runs in a child process of its own.
#include "termination.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Ending {
    bool exited = false;
    int status = -1;
};

// Runs `teardown` in a child after the event loop "ended" with `status`; waits for the child
// as long as it takes.
Ending endingOf(int status, const std::function<void()>& teardown) {
    const pid_t child = fork();
    if (child == 0) {
        tumblet::app::boundTeardown(status);
        teardown();
        tumblet::app::teardownFinished();
        _exit(99);
    }
    int raw = 0;
    EXPECT_EQ(waitpid(child, &raw, 0), child);
    return {WIFEXITED(raw), WIFEXITED(raw) ? WEXITSTATUS(raw) : -1};
}

// A teardown that never finishes, as Qt's Wayland platform can hang.
void hang() {
    for (;;)
        pause();
}

TEST(Termination, AHangingTeardownEndsWithTheLoopsStatus) {
    const Ending ending = endingOf(0, hang);
    EXPECT_TRUE(ending.exited);
    EXPECT_EQ(ending.status, 0);
    EXPECT_EQ(endingOf(3, hang).status, 3);
}

TEST(Termination, SigtermDuringTheTeardownEndsWithTheLoopsStatus) {
    const Ending ending = endingOf(0, [] {
        raise(SIGTERM);
        hang();
    });
    EXPECT_TRUE(ending.exited);
    EXPECT_EQ(ending.status, 0);
}

TEST(Termination, ATeardownThatFinishesLiftsTheBound) {
    // Past the second, nothing has cut the child short: it comes to its own end.
    EXPECT_EQ(endingOf(0,
                       [] {
                           tumblet::app::teardownFinished();
                           usleep(1'500'000);
                       })
                  .status,
              99);
}

} // namespace
