// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "fallgrid.h"
#include "memory_forms.h"
#include "pictured_pieces.h"
#include "pieces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace tumblet::testing {

// The game window's procedures with the routines its handlers share opened up, so that a test
// can call one of them by itself.
class OpenFallgrid : public Fallgrid {
public:
    using Fallgrid::Fallgrid;
    using Fallgrid::Gameover;
    using Fallgrid::Ner;
    using Fallgrid::Nyfig;
    using Fallgrid::restTest;
    using Fallgrid::Rotera;
};

// A game on the in-memory runtime, with helpers to lay out small board fixtures.
class GameTest : public ::testing::Test {
protected:
    Module1 m;
    MemoryForms forms;
    OpenFallgrid game{m, forms, forms};

    // A new game at a delay whose first spawn previews the given types in turn.
    void newGame(std::initializer_list<int> types = {1}, int delay = 275) {
        for (int type : types)
            forms.randoms.push_back(drawFor(type));
        m.Delay = static_cast<std::int16_t>(delay);
        game.Form_Load();
    }

    // Fixes a cell into Board and paints it, as a landed piece leaves it.
    void fix(int x, int y, Colour colour = rgb(1, 2, 3)) {
        m.Board(x, y) = Filled;
        forms.board.at(coor(x, y)).fill = colour;
    }

    // Fixes every cell of row y except the listed columns.
    void fixRowExcept(int y, std::initializer_list<int> gaps = {}, Colour colour = rgb(1, 2, 3)) {
        for (int x = 1; x <= BoardColumns; ++x)
            if (std::find(gaps.begin(), gaps.end(), x) == gaps.end())
                fix(x, y, colour);
    }

    // Makes a falling piece of a type and state current at (figX, figY), as pictured, and
    // draws it.
    void place(int type, int state, int figX, int figY) {
        m.Fig = shapeMatrix<5>(type, state);
        m.FigType = static_cast<std::int16_t>(type);
        m.Rot = static_cast<std::int16_t>(state);
        m.FigColor = colourOf(pictured(type));
        m.FigX = static_cast<std::int16_t>(figX);
        m.FigY = static_cast<std::int16_t>(figY);
        for (auto [i, j] : pictured(type).states.at(static_cast<std::size_t>(state - 1)))
            forms.board.at(coor(figX + i - 1, figY - j + 1)).fill = m.FigColor;
    }

    // The board cells of the falling piece, as coor indexes in loop order.
    std::vector<int> pieceCells() const {
        std::vector<int> out;
        for (int i = 1; i <= 4; ++i)
            for (int j = 1; j <= 4; ++j)
                if (m.Fig(i, j) == Filled)
                    out.push_back(coor(m.FigX + i - 1, m.FigY - j + 1));
        return out;
    }
};

} // namespace tumblet::testing
