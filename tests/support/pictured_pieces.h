// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The seven pieces written out here by hand from their pictures, and the random number that
// draws each type, worked out here too: tests build what they expect from these, never from
// the game's own tables.

#include "colour.h"
#include "module1.h"

#include <array>
#include <ostream>
#include <utility>
#include <vector>

namespace tumblet::testing {

// The four filled cells (i, j) of a state: column i from 1 (left), row j from 1 (top).
using Cells = std::array<std::pair<int, int>, 4>;

struct Pictured {
    const char* name;
    int type;
    int red, green, blue;
    std::vector<Cells> states; // state 1 first, in the order the Up key turns through them
};

// gtest prints a piece, in a test's name and in a failure, as its name.
inline void PrintTo(const Pictured& piece, std::ostream* out) {
    *out << piece.name;
}

// Every type from 1 to 7, in order. Pictures are matrix rows 1, 2, 3 (and 4) from the top,
// column 1 on the left.
inline const std::vector<Pictured>& pictures() {
    // clang-format off
    static const std::vector<Pictured> pieces{
        {"Square", 1, 255, 0, 0, {
            {{{2, 2}, {3, 2}, {2, 3}, {3, 3}}},  // .... / .XX. / .XX.
        }},
        {"Line", 2, 0, 180, 0, {
            {{{1, 2}, {2, 2}, {3, 2}, {4, 2}}},  // .... / XXXX / .... / ....
            {{{2, 1}, {2, 2}, {2, 3}, {2, 4}}},  // .X.. / .X.. / .X.. / .X..
        }},
        {"L", 3, 255, 150, 0, {
            {{{2, 1}, {3, 1}, {3, 2}, {3, 3}}},  // .XX. / ..X. / ..X.
            {{{4, 1}, {2, 2}, {3, 2}, {4, 2}}},  // ...X / .XXX
            {{{2, 1}, {2, 2}, {2, 3}, {3, 3}}},  // .X.. / .X.. / .XX.
            {{{2, 1}, {3, 1}, {4, 1}, {2, 2}}},  // .XXX / .X..
        }},
        {"MirroredL", 4, 100, 100, 100, {
            {{{2, 1}, {3, 1}, {2, 2}, {2, 3}}},  // .XX. / .X.. / .X..
            {{{2, 1}, {3, 1}, {4, 1}, {4, 2}}},  // .XXX / ...X
            {{{3, 1}, {3, 2}, {2, 3}, {3, 3}}},  // ..X. / ..X. / .XX.
            {{{2, 1}, {2, 2}, {3, 2}, {4, 2}}},  // .X.. / .XXX
        }},
        {"T", 5, 200, 0, 200, {
            {{{3, 1}, {2, 2}, {3, 2}, {3, 3}}},  // ..X. / .XX. / ..X.
            {{{3, 1}, {2, 2}, {3, 2}, {4, 2}}},  // ..X. / .XXX
            {{{2, 1}, {2, 2}, {3, 2}, {2, 3}}},  // .X.. / .XX. / .X..
            {{{2, 1}, {3, 1}, {4, 1}, {3, 2}}},  // .XXX / ..X.
        }},
        {"Step", 6, 100, 100, 255, {
            {{{2, 1}, {2, 2}, {3, 2}, {3, 3}}},  // .X.. / .XX. / ..X.
            {{{3, 1}, {4, 1}, {2, 2}, {3, 2}}},  // ..XX / .XX.
        }},
        {"MirroredStep", 7, 0, 200, 200, {
            {{{3, 1}, {2, 2}, {3, 2}, {2, 3}}},  // ..X. / .XX. / .X..
            {{{2, 1}, {3, 1}, {3, 2}, {4, 2}}},  // .XX. / ..XX
        }},
    };
    // clang-format on
    return pieces;
}

inline const Pictured& pictured(int type) {
    return pictures().at(static_cast<std::size_t>(type - 1));
}

inline Colour colourOf(const Pictured& piece) {
    return rgb(piece.red, piece.green, piece.blue);
}

// How many rotation states a type turns through; the square never turns.
inline int statesOf(int type) {
    return static_cast<int>(pictured(type).states.size());
}

// "A matrix of this shape": the cells filled, every other cell empty. MaxCol is 4 for the
// preview's and a turn's matrices, 5 for the falling piece's, which has a border column.
template <int MaxCol> Matrix<MaxCol, 4> matrixOf(const Cells& cells) {
    Matrix<MaxCol, 4> out;
    for (auto [i, j] : cells)
        out(i, j) = Filled;
    return out;
}

// The matrix of a type in a rotation state, as pictured.
template <int MaxCol> Matrix<MaxCol, 4> shapeMatrix(int type, int state) {
    return matrixOf<MaxCol>(pictured(type).states.at(static_cast<std::size_t>(state - 1)));
}

// The random number that draws a type: the middle of the type's seventh of [0, 1).
inline double drawFor(int type) {
    return (type - 0.5) / 7;
}

} // namespace tumblet::testing
