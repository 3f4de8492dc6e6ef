// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
// Measures a desktop program from outside, for bench/startup.sh.
//
//   desktop_probe launch TITLE PROGRAM [ARGS...]
//       Starts PROGRAM and waits until a top-level window titled TITLE is mapped on the X
//       display; prints the program's process id and the milliseconds from just before its
//       exec to the mapping, and leaves it running.
//   desktop_probe cpu PID
//       Prints the CPU time the process PID has used so far, in nanoseconds: user and system
//       time of all its threads, to the nanosecond (/proc keeps only hundredths of a second).
#include "xclient.h"

#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <unistd.h>

namespace {

std::string property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, name, XCB_ATOM_ANY, 0, 1024), nullptr);
    std::string value;
    if (reply) {
        value.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                     static_cast<std::size_t>(xcb_get_property_value_length(reply)));
        std::free(reply);
    }
    return value;
}

int launch(const char* title, char* program[]) {
    xcb_connection_t* connection = tumblet::xclient::connectToDisplay("desktop_probe");
    if (!connection)
        return 1;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    const xcb_atom_t netName = tumblet::xclient::atom(connection, "_NET_WM_NAME");
    xcb_flush(connection);

    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        // Our output is the measurement alone: the program writes to our error stream.
        dup2(STDERR_FILENO, STDOUT_FILENO);
        execvp(program[0], program);
        std::perror(program[0]);
        _exit(127);
    }
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
        const xcb_window_t window = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
        std::free(event);
        if (!mapped)
            continue;
        if (property(connection, window, netName) == title ||
            property(connection, window, XCB_ATOM_WM_NAME) == title) {
            const std::chrono::duration<double, std::milli> ms =
                std::chrono::steady_clock::now() - start;
            std::printf("%d %.1f\n", static_cast<int>(pid), ms.count());
            xcb_disconnect(connection);
            return 0;
        }
    }
    std::fprintf(stderr, "desktop_probe: the display went away\n");
    return 1;
}

int cpu(pid_t pid) {
    clockid_t clock;
    timespec t{};
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &t) != 0) {
        std::fprintf(stderr, "desktop_probe: no CPU clock for process %d\n", static_cast<int>(pid));
        return 1;
    }
    std::printf("%lld\n", static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc >= 4 && std::strcmp(argv[1], "launch") == 0)
        return launch(argv[2], argv + 3);
    if (argc == 3 && std::strcmp(argv[1], "cpu") == 0)
        return cpu(static_cast<pid_t>(std::atoi(argv[2])));
    std::fprintf(stderr, "usage: %s launch TITLE PROGRAM [ARGS...] | cpu PID\n", argv[0]);
    return 2;
}
