// SPDX-FileCopyrightText: 2027 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
// What the field is said to hold: the stack's height and the falling piece's column, read off
// the state.
#include "game_fixture.h"
#include "readout.h"

namespace tumblet::testing {
namespace {

using ReadoutTest = GameTest;

TEST_F(ReadoutTest, StackHeightIsTheHighestFixedRowWhereverItsCellIs) {
    newGame();
    EXPECT_EQ(stackHeight(m), 0);
    fix(BoardColumns, 1);
    EXPECT_EQ(stackHeight(m), 1);
    // A lone cell above a gap counts, in the last column as in the first.
    fix(1, 7);
    EXPECT_EQ(stackHeight(m), 7);
    fix(BoardColumns, BoardRows);
    EXPECT_EQ(stackHeight(m), BoardRows);
}

// The falling piece's column is its leftmost filled cell's, not FigX, which names the matrix's
// column 1: most shapes leave that column empty.
TEST_F(ReadoutTest, FallingColumnIsTheLeftmostColumnThePieceCovers) {
    newGame();
    place(1, 1, 4, 20); // the square: matrix columns 2 and 3
    EXPECT_EQ(fallingColumn(m), 5);
    place(2, 1, 7, 20); // the line lying: columns 1 to 4
    EXPECT_EQ(fallingColumn(m), 7);
    place(4, 3, 1, 20); // the mirrored L standing on its foot: columns 2 and 3
    EXPECT_EQ(fallingColumn(m), 2);
}

// Between a landing and the spawn after it, and in a new game's first tick, nothing falls.
TEST_F(ReadoutTest, NoColumnWhenNoPieceFalls) {
    newGame();
    place(5, 1, 4, 20);
    m.FigType = 0;
    EXPECT_EQ(fallingColumn(m), 0);
}

} // namespace
} // namespace tumblet::testing
