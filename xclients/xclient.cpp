// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
#include "xclient.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tumblet::xclient {

// Opens a connection to the X server and resolves atom names over it, one blocking round trip per
// name; the caller must end a returned connection with xcb_disconnect.
xcb_connection_t* connectToDisplay(const char* who) {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (!xcb_connection_has_error(connection))
        return connection;
    std::fprintf(stderr, "%s: cannot open the display\n", who);
    // xcb_connect returns an object even on failure, so it must be released here too.
    xcb_disconnect(connection);
    return nullptr;
}

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    // The reply is malloc'ed by xcb and ours to free; a null one is harmless here.
    std::free(reply);
    return result;
}

} // namespace tumblet::xclient
