// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "colour.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace tumblet {

// Cell values of every matrix of the game.
constexpr std::int16_t Filled = -1;
constexpr std::int16_t Empty = 0;

// A fixed-size matrix of 16-bit cells with index ranges 0..MaxCol by 0..MaxRow; the first
// index is the column, the second the row. The sanitizer build checks every index
// (_GLIBCXX_ASSERTIONS) and aborts on one that leaves the matrix.
template <int MaxCol, int MaxRow> class Matrix {
public:
    static constexpr int maxCol = MaxCol;
    static constexpr int maxRow = MaxRow;

    std::int16_t& operator()(int i, int j) { return cells_[at(i)][at(j)]; }
    std::int16_t operator()(int i, int j) const { return cells_[at(i)][at(j)]; }
    bool operator==(const Matrix&) const = default;

private:
    static constexpr std::size_t at(int index) { return static_cast<std::size_t>(index); }
    std::array<std::array<std::int16_t, MaxRow + 1>, MaxCol + 1> cells_{};
};

// The field: columns 1 (left) to 10, rows 1 (bottom) to 25 (top).
constexpr int BoardColumns = 10;
constexpr int BoardRows = 25;
constexpr int BoardCells = BoardColumns * BoardRows;
using BoardMatrix = Matrix<BoardColumns, BoardRows>;
// The preview shows rows 1 to 3 of the next piece's 4 x 4 matrix, one cell per matrix cell.
constexpr int PreviewColumns = 4;
constexpr int PreviewRows = 3;
constexpr int PreviewCells = PreviewColumns * PreviewRows;

// Where a spawn puts the new piece: FigX and FigY, with matrix row 1 just above the field, so
// that the first tick lowers it onto the top row.
constexpr int SpawnColumn = 4;
constexpr int SpawnRow = BoardRows + 1;

// The one shared game state: every procedure of the game window reads and writes it directly.
struct Module1 {
    std::int32_t Score = 0;    // -10 at a new game, then 10 per landed piece and 150 per row
    std::int16_t Delay = 0;    // milliseconds between two ticks: 275, 125 or 40
    std::int16_t FigType = 0;  // type 1..7 of the falling piece; 0 when none is falling
    std::int16_t NextType = 0; // type of the piece in the preview; 0 only in a new game
    Colour FigColor = 0;       // colour of the falling piece, as its type's
    Colour NextColor = 0;      // colour of the piece in the preview
    std::int16_t FigX = 0;     // board column of piece-matrix column 1
    std::int16_t FigY = 0;     // board row of piece-matrix row 1
    std::int16_t Rot = 0;      // rotation state of the falling piece
    std::int16_t NewRot = 0;   // the rotation state a turn tries

    BoardMatrix Board;    // the fixed cells; the falling piece is never in it
    Matrix<5, 4> Fig;     // the falling piece; columns 0 and 5 and row 0 stay empty borders
    Matrix<4, 4> NextFig; // the piece in the preview
    Matrix<4, 4> RotFig;  // the shape a turn tries
};

// "Coordinate": the index of the board-grid cell that shows board cell (x, y).
constexpr int coor(int x, int y) {
    return BoardColumns * (y - 1) + x - 1;
}

} // namespace tumblet
