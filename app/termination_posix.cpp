// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
#include "termination_posix.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace tumblet::app {

namespace {

// A signal handler may do next to nothing: it writes a byte at one end of a connected pair of
// sockets, and the event loop, which reads it at the other end, ends the program between two
// handlers of the game.
struct SignalSockets {
    int handlerEnd = -1; // written by the signal handler
    int loopEnd = -1;    // read by the event loop
};
SignalSockets signalSockets;

void tellTheEventLoop(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(signalSockets.handlerEnd, &byte, 1);
    errno = saved;
}

volatile sig_atomic_t teardownStatus = 0;

void endNow(int) {
    _exit(teardownStatus);
}

struct sigaction handledBy(void (*handler)(int)) {
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return action;
}

// How long taking Qt down may last: it takes milliseconds when all goes well.
constexpr unsigned TeardownSeconds = 1;

} // namespace

void catchTerminationSignals() {
    int ends[2] = {-1, -1};
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return;
    signalSockets = {.handlerEnd = ends[0], .loopEnd = ends[1]};
    const struct sigaction action = handledBy(tellTheEventLoop);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

void quitOnTerminationSignals() {
    if (signalSockets.loopEnd < 0)
        return;
    auto* notifier = new QSocketNotifier(signalSockets.loopEnd, QSocketNotifier::Read,
                                         QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char byte = 0;
        [[maybe_unused]] const ssize_t got = read(signalSockets.loopEnd, &byte, 1);
        QCoreApplication::exit(0);
    });
}

// Qt 6's Wayland platform can hang for good while it is taken down. Its event thread reads the
// compositor's socket under libwayland's rule that every thread that prepared a read must read
// or cancel before any of them may go on. The main thread prepares a read on the event thread's
// behalf; when it does so just before the destructor tells that thread to stop, the thread
// leaves without cancelling it, and the frame-callback thread, which reads the same socket,
// then waits in wl_display_read_events for a reader that is gone, while the destructor waits
// for it. By then no event loop runs and no window is left, so the game's work is done: the
// process ends with the loop's status rather than wait, and a termination signal ends it too.
TeardownBound::TeardownBound(int status) {
    teardownStatus = status;
    const struct sigaction action = handledBy(endNow);
    sigaction(SIGTERM, &action, &terminate_);
    sigaction(SIGINT, &action, &interrupt_);
    sigaction(SIGALRM, &action, &alarm_);
    alarm(TeardownSeconds);
}

TeardownBound::~TeardownBound() {
    alarm(0);
    sigaction(SIGTERM, &terminate_, nullptr);
    sigaction(SIGINT, &interrupt_, nullptr);
    sigaction(SIGALRM, &alarm_, nullptr);
}

} // namespace tumblet::app
