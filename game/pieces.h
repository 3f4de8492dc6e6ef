// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "colour.h"

#include <array>

namespace tumblet {

// A cell (i, j) of the 4 x 4 piece matrix: column i from 1 (left), row j from 1 (top).
struct MatrixCell {
    int i;
    int j;
};

using PieceShape = std::array<MatrixCell, 4>;

// One piece type: its colour and the shapes of its rotation states; state 1 is the shape a
// spawn gives it.
struct PieceKind {
    Colour colour;
    int states;
    std::array<PieceShape, 4> shapes; // shapes[state - 1]; unused states are left empty
};

constexpr int PieceTypes = 7;

// The catalogue of piece types 1 to 7, the one table of shapes and colours.
const PieceKind& pieceKind(int type);

// The filled cells of a type in a rotation state from 1 up to the type's number of states.
const PieceShape& pieceShape(int type, int state);

} // namespace tumblet
