// SPDX-FileCopyrightText: 2027 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
#include "readout.h"

namespace tumblet {

// Scans the shared state for the first filled cell, the board from its top row down and the
// falling piece from its left column, so the first hit is the answer.
int stackHeight(const Module1& m) {
    for (int j = BoardRows; j >= 1; --j)
        for (int i = 1; i <= BoardColumns; ++i)
            if (m.Board(i, j) == Filled)
                return j;
    return 0;
}

int fallingColumn(const Module1& m) {
    if (m.FigType == 0)
        return 0;
    // Matrix column 1 may be empty, so FigX alone is not enough: a square at FigX 4 starts in
    // matrix column 2 and gives 4 + 2 - 1 = 5.
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j)
            if (m.Fig(i, j) == Filled)
                return m.FigX + i - 1;
    return 0;
}

} // namespace tumblet
