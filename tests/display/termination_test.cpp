// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
// Once the event loop is over, the program ends with the loop's status even where taking Qt
// down never finishes, and at once on SIGTERM. Each case runs in a child process of its own.
#include "termination_posix.h"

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

// Runs `child` in a process of its own, which ends with status 99 should `child` return; waits
// for it as long as it takes.
Ending endingOf(const std::function<void()>& child) {
    const pid_t pid = fork();
    if (pid == 0) {
        child();
        _exit(99);
    }
    int raw = 0;
    EXPECT_EQ(waitpid(pid, &raw, 0), pid);
    return {WIFEXITED(raw), WIFEXITED(raw) ? WEXITSTATUS(raw) : -1};
}

// Runs `teardown` in a child within the bound, after the event loop "ended" with `status`.
Ending endingOf(int status, const std::function<void()>& teardown) {
    return endingOf([&] {
        const tumblet::app::TeardownBound bound(status);
        teardown();
    });
}

// A teardown that finishes at once: the bound is taken and lifted again.
void finishedTeardown() {
    const tumblet::app::TeardownBound bound(0);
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
    EXPECT_EQ(endingOf([] {
                  finishedTeardown();
                  usleep(1'500'000);
              }).status,
              99);
}

TEST(Termination, PastTheBoundTheSignalsAreHandledAsBefore) {
    const Ending ending = endingOf([] {
        struct sigaction before = {};
        before.sa_handler = [](int) { _exit(42); };
        sigemptyset(&before.sa_mask);
        sigaction(SIGTERM, &before, nullptr);
        finishedTeardown();
        raise(SIGTERM);
    });
    EXPECT_TRUE(ending.exited);
    EXPECT_EQ(ending.status, 42);
}

} // namespace
