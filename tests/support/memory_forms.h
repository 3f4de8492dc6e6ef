// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "forms.h"
#include "module1.h"
#include "random.h"

#include <array>
#include <deque>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace tumblet::testing {

// One call the rules made on the runtime.
struct Call {
    enum class Op {
        SetFill,
        ReadFill,
        SetBorder,
        SetSolid,
        Caption,
        Interval,
        Focus,
        Box,
        Random,
        CloseGame,
        OpenStart
    };
    Op op;
    Grid grid = Grid::Shape1;
    int index = 0;
    Colour colour = 0;
    std::string text;
    int value = 0;
};

// A read or a paint of a board cell, in the order the rules made them.
struct BoardOp {
    bool read;
    int index;
    Colour colour; // the colour painted; 0 for a read

    static BoardOp readOf(int index) { return {true, index, 0}; }
    static BoardOp paint(int index, Colour colour) { return {false, index, colour}; }
    bool operator==(const BoardOp&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const BoardOp& op) {
        if (op.read)
            return out << "read " << op.index;
        return out << "paint " << op.index << " in " << op.colour;
    }
};

struct Cell {
    Colour fill = 0;
    Colour border = 0;
    bool solid = false;
};

// An in-memory runtime: it keeps the 250 board cells and 12 preview cells and records every
// call in order. It gives the random numbers too, so that a draw shows in the same log: they
// come from a queue the test fills, and an empty queue gives 0. The seeds are kept.
class MemoryForms : public Forms, public RandomNumbers {
public:
    std::array<Cell, BoardCells> board{};
    std::array<Cell, PreviewCells> preview{};
    mutable std::vector<Call> calls; // reads are logged too, so a test can count them
    std::deque<double> randoms;
    std::vector<float> seeds;
    std::string caption = "0";
    int interval = 300;
    // Runs while a message box is "open", before it returns.
    std::function<void(const std::string&)> onMessageBox;

    void setFillColor(Grid grid, int index, Colour colour) override {
        cell(grid, index).fill = colour;
        record({Call::Op::SetFill, grid, index, colour, {}, 0});
    }
    Colour fillColor(int index) const override {
        calls.push_back({Call::Op::ReadFill, Grid::Shape1, index, board.at(index).fill, {}, 0});
        return board.at(index).fill;
    }
    void setBorderColor(Grid grid, int index, Colour colour) override {
        cell(grid, index).border = colour;
        record({Call::Op::SetBorder, grid, index, colour, {}, 0});
    }
    void setFillSolid(Grid grid, int index) override {
        cell(grid, index).solid = true;
        record({Call::Op::SetSolid, grid, index, 0, {}, 0});
    }
    void setScoreCaption(const std::string& text) override {
        caption = text;
        record({Call::Op::Caption, Grid::Shape1, 0, 0, text, 0});
    }
    void setTimerInterval(int milliseconds) override {
        interval = milliseconds;
        record({Call::Op::Interval, Grid::Shape1, 0, 0, {}, milliseconds});
    }
    void focusGameWindow() override { record({Call::Op::Focus, Grid::Shape1, 0, 0, {}, 0}); }
    void messageBox(const std::string& text) override {
        record({Call::Op::Box, Grid::Shape1, 0, 0, text, 0});
        boxes.push_back(text);
        if (onMessageBox)
            onMessageBox(text);
    }
    void seed(float secondsSinceMidnight) override { seeds.push_back(secondsSinceMidnight); }
    double next() override {
        double r = 0.0;
        if (!randoms.empty()) {
            r = randoms.front();
            randoms.pop_front();
        }
        record({Call::Op::Random, Grid::Shape1, 0, 0, {}, 0});
        return r;
    }
    void closeGameWindow() override {
        gameWindowOpen = false;
        record({Call::Op::CloseGame, Grid::Shape1, 0, 0, {}, 0});
    }
    void openStartWindow() override {
        startWindowOpen = true;
        record({Call::Op::OpenStart, Grid::Shape1, 0, 0, {}, 0});
    }

    std::vector<std::string> boxes;
    bool gameWindowOpen = true;
    bool startWindowOpen = false;

    // The fill of board cell (x, y).
    Colour at(int x, int y) const { return board.at(coor(x, y)).fill; }
    // The calls of one kind, in order.
    std::vector<Call> callsOf(Call::Op op) const {
        std::vector<Call> out;
        for (const Call& c : calls)
            if (c.op == op)
                out.push_back(c);
        return out;
    }
    // The board cells set to a colour since the log was last cleared, in order.
    std::vector<int> paintedBoardCells(Colour colour) const {
        std::vector<int> out;
        for (const Call& c : calls)
            if (c.op == Call::Op::SetFill && c.grid == Grid::Shape1 && c.colour == colour)
                out.push_back(c.index);
        return out;
    }
    // Every read and paint of a board cell since the log was last cleared, in order.
    std::vector<BoardOp> boardOps() const {
        std::vector<BoardOp> out;
        for (const Call& c : calls)
            if (c.op == Call::Op::ReadFill)
                out.push_back(BoardOp::readOf(c.index));
            else if (c.op == Call::Op::SetFill && c.grid == Grid::Shape1)
                out.push_back(BoardOp::paint(c.index, c.colour));
        return out;
    }
    void forget() { calls.clear(); }

private:
    Cell& cell(Grid grid, int index) {
        return grid == Grid::Shape1 ? board.at(index) : preview.at(index);
    }
    void record(Call call) { calls.push_back(std::move(call)); }
};

} // namespace tumblet::testing
