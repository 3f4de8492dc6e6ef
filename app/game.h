// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "module1.h"
#include "random.h"
#include "windowflow.h"

namespace tumblet::app {

// The windows, the game state and the random numbers, for the whole event loop.
struct Game {
    Module1 state;
    Random random;
    ui::WindowFlow flow{state, random};
};

} // namespace tumblet::app
