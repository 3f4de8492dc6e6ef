// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pieces.h"

namespace tumblet {

namespace {

// Index 0 is no piece. Pictures are matrix rows 1 to 4 from the top, column 1 on the left.
constexpr std::array<PieceKind, PieceTypes + 1> Catalogue{{
    {0, 0, {}},
    // 1, the square, never turns.   .... / .XX. / .XX. / ....
    {rgb(255, 0, 0), 1, {{{{{2, 2}, {3, 2}, {2, 3}, {3, 3}}}}}},
    // 2, the line.                  .... / XXXX / .... / ....   .X.. / .X.. / .X.. / .X..
    {rgb(0, 180, 0), 2, {{{{{1, 2}, {2, 2}, {3, 2}, {4, 2}}}, {{{2, 1}, {2, 2}, {2, 3}, {2, 4}}}}}},
    // 3, an L.   .XX. / ..X. / ..X.   ...X / .XXX   .X.. / .X.. / .XX.   .XXX / .X..
    {rgb(255, 150, 0),
     4,
     {{{{{2, 1}, {3, 1}, {3, 2}, {3, 3}}},
       {{{4, 1}, {2, 2}, {3, 2}, {4, 2}}},
       {{{2, 1}, {2, 2}, {2, 3}, {3, 3}}},
       {{{2, 1}, {3, 1}, {4, 1}, {2, 2}}}}}},
    // 4, the mirrored L.   .XX. / .X.. / .X..   .XXX / ...X   ..X. / ..X. / .XX.   .X.. / .XXX
    {rgb(100, 100, 100),
     4,
     {{{{{2, 1}, {3, 1}, {2, 2}, {2, 3}}},
       {{{2, 1}, {3, 1}, {4, 1}, {4, 2}}},
       {{{3, 1}, {3, 2}, {2, 3}, {3, 3}}},
       {{{2, 1}, {2, 2}, {3, 2}, {4, 2}}}}}},
    // 5, the T.   ..X. / .XX. / ..X.   ..X. / .XXX   .X.. / .XX. / .X..   .XXX / ..X.
    {rgb(200, 0, 200),
     4,
     {{{{{3, 1}, {2, 2}, {3, 2}, {3, 3}}},
       {{{3, 1}, {2, 2}, {3, 2}, {4, 2}}},
       {{{2, 1}, {2, 2}, {3, 2}, {2, 3}}},
       {{{2, 1}, {3, 1}, {4, 1}, {3, 2}}}}}},
    // 6, a step.   .X.. / .XX. / ..X.   ..XX / .XX.
    {rgb(100, 100, 255),
     2,
     {{{{{2, 1}, {2, 2}, {3, 2}, {3, 3}}}, {{{3, 1}, {4, 1}, {2, 2}, {3, 2}}}}}},
    // 7, the mirrored step.   ..X. / .XX. / .X..   .XX. / ..XX
    {rgb(0, 200, 200),
     2,
     {{{{{3, 1}, {2, 2}, {3, 2}, {2, 3}}}, {{{2, 1}, {3, 1}, {3, 2}, {4, 2}}}}}},
}};

} // namespace

const PieceKind& pieceKind(int type) {
    return Catalogue[static_cast<std::size_t>(type)];
}

const PieceShape& pieceShape(int type, int state) {
    return pieceKind(type).shapes[static_cast<std::size_t>(state - 1)];
}

} // namespace tumblet
