// SPDX-License-Identifier: GPL-3.0-or-later
#include "termination.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <initializer_list>
#include <sys/socket.h>
#include <unistd.h>

namespace tumblet::app {

namespace {

// A signal handler may do next to nothing: it writes a byte, and the event loop, which reads
// it, ends the program between two handlers of the game.
int signalPipe[2] = {-1, -1};

void onSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(signalPipe[0], &byte, 1);
    errno = saved;
}

volatile sig_atomic_t teardownStatus = 0;

void endNow(int) {
    _exit(teardownStatus);
}

void onSignals(void (*handler)(int), std::initializer_list<int> numbers) {
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : numbers)
        sigaction(number, &action, nullptr);
}

// How long taking Qt down may last: it takes milliseconds when all goes well.
constexpr unsigned TeardownSeconds = 1;

} // namespace

void quitOnTerminationSignals() {
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return;
    auto* notifier =
        new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char byte = 0;
        [[maybe_unused]] const ssize_t got = read(signalPipe[1], &byte, 1);
        QCoreApplication::exit(0);
    });
    onSignals(onSignal, {SIGTERM, SIGINT});
}

// Qt 6's Wayland platform can hang for good while it is taken down. Its event thread reads the
// compositor's socket under libwayland's rule that every thread that prepared a read must read
// or cancel before any of them may go on. The main thread prepares a read on the event thread's
// behalf; when it does so just before the destructor tells that thread to stop, the thread
// leaves without cancelling it, and the frame-callback thread, which reads the same socket,
// then waits in wl_display_read_events for a reader that is gone, while the destructor waits
// for it. By then no event loop runs and no window is left, so the game's work is done: the
// process ends with the loop's status rather than wait, and a termination signal ends it too.
void boundTeardown(int status) {
    teardownStatus = status;
    onSignals(endNow, {SIGTERM, SIGINT, SIGALRM});
    alarm(TeardownSeconds);
}

void teardownFinished() {
    alarm(0);
}

} // namespace tumblet::app
