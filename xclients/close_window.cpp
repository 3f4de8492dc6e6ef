// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
// close_window WINDOW-ID: asks an X window to close, as the close box of a window manager
// does, by sending it the WM_DELETE_WINDOW message of the WM_PROTOCOLS protocol.
#include "xclient.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s WINDOW-ID\n", argv[0]);
        return 2;
    }
    const auto window = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
    xcb_connection_t* connection = tumblet::xclient::connectToDisplay("close_window");
    if (!connection)
        return 1;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = tumblet::xclient::atom(connection, "WM_PROTOCOLS");
    message.data.data32[0] = tumblet::xclient::atom(connection, "WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    // Waits for the server's answer to the request before hanging up. The X server closes a
    // client whose hang-up it sees together with requests it has not read yet, and drops those
    // requests: a message sent just before the hang-up would then never reach the window.
    xcb_generic_error_t* error = xcb_request_check(
        connection, xcb_send_event_checked(connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                                           reinterpret_cast<const char*>(&message)));
    const bool failed = error != nullptr || xcb_connection_has_error(connection);
    if (error)
        std::fprintf(stderr, "the X server refused the message: error %u\n", error->error_code);
    std::free(error);
    xcb_disconnect(connection);
    return failed ? 1 : 0;
}
