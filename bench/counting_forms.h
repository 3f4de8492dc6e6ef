// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "forms.h"
#include "module1.h"
#include "pieces.h"
#include "random.h"

#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace tumblet::bench {

// The lightest runtime the rules can run on: it keeps the cell colours the game reads back,
// counts the cells it is asked to paint or read, and hands out the piece types of a script as
// the random numbers. Nothing is logged, so a measurement sees the rules and not a recorder.
class CountingForms final : public Forms, public RandomNumbers {
public:
    std::array<Colour, BoardCells> board{};
    std::array<Colour, PreviewCells> preview{};
    long cellsPainted = 0;
    mutable long cellsRead = 0;
    bool gameOver = false;

    // The types that spawns draw, in order, from the first spawn of a new game on.
    void scriptPieces(std::vector<int> types) {
        pieces_ = std::move(types);
        next_ = 0;
    }

    void setFillColor(Grid grid, int index, Colour colour) override {
        ++cellsPainted;
        (grid == Grid::Shape1 ? board[at(index)] : preview[at(index)]) = colour;
    }
    Colour fillColor(int index) const override {
        ++cellsRead;
        return board[at(index)];
    }
    void setBorderColor(Grid, int, Colour) override {}
    void setFillSolid(Grid, int) override {}
    void setScoreCaption(const std::string&) override {}
    void setTimerInterval(int) override {}
    void focusGameWindow() override {}
    void messageBox(const std::string&) override {}
    // The middle of the stretch of [0, 1) that draws the next scripted type.
    void seed(float) override {}
    double next() override {
        const int type = pieces_.empty() ? 1 : pieces_[next_++ % pieces_.size()];
        return (type - 0.5) / PieceTypes;
    }
    void closeGameWindow() override { gameOver = true; }
    void openStartWindow() override {}

private:
    static std::size_t at(int index) { return static_cast<std::size_t>(index); }

    std::vector<int> pieces_;
    std::size_t next_ = 0;
};

} // namespace tumblet::bench
