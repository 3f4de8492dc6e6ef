// SPDX-FileCopyrightText: 2027 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "module1.h"

namespace tumblet {

// What the field shows, read off the game's state for a player who does not see it. Reading
// changes nothing; the windows ask whenever they like, between two handlers.

// The highest board row holding a fixed cell; 0 on an empty field.
int stackHeight(const Module1& m);

// The leftmost board column the falling piece covers; 0 when no piece is falling.
int fallingColumn(const Module1& m);

} // namespace tumblet
