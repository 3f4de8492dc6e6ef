// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "colour.h"

#include <string>

namespace tumblet {

// The two cell grids of the game window: the 250 board cells and the 12 preview cells.
enum class Grid { Shape1, Shape3 };

// What the rules call on the windowing runtime. The Qt windows implement it for play and an
// in-memory recorder implements it for the tests. The random numbers come another way, from
// RandomNumbers (random.h), which both windows share.
class Forms {
public:
    virtual ~Forms() = default;

    virtual void setFillColor(Grid grid, int index, Colour colour) = 0;
    // Board cells only; returns exactly the value last set. The board's cell colours are part
    // of the game's state, not only its picture: removing a row copies them down cell by cell,
    // and a new piece reads them back to tell whether it has room. So a colour read back must
    // equal the one set, bit for bit: an implementation keeps each as it was given, never
    // rounded, converted or cached apart from the cell.
    virtual Colour fillColor(int index) const = 0;
    virtual void setBorderColor(Grid grid, int index, Colour colour) = 0;
    virtual void setFillSolid(Grid grid, int index) = 0;

    // The caption of Label3, the score label.
    virtual void setScoreCaption(const std::string& text) = 0;
    virtual void setTimerInterval(int milliseconds) = 0;
    virtual void focusGameWindow() = 0;
    // A modal box with an OK button and no icon; returns when the player has closed it.
    // No tick runs while it is open.
    virtual void messageBox(const std::string& text) = 0;
    virtual void closeGameWindow() = 0;
    virtual void openStartWindow() = 0;
};

} // namespace tumblet
