// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The X calls that the close box of the end-to-end tests and the desktop measurements share.

#include <xcb/xcb.h>

namespace tumblet::xclient {

// A connection to the display in $DISPLAY, or nullptr after a message naming `who` on the
// error stream.
xcb_connection_t* connectToDisplay(const char* who);

// The atom of a name, made on the server if it is new; XCB_ATOM_NONE when there is no answer.
xcb_atom_t atom(xcb_connection_t* connection, const char* name);

} // namespace tumblet::xclient
