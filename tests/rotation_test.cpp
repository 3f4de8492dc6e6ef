// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
// Turning the falling piece.
#include "game_fixture.h"

#include <set>

namespace tumblet::testing {
namespace {

using Rotation = GameTest;

struct CycleCase {
    int type;
    int states;
};

void PrintTo(const CycleCase& c, std::ostream* out) {
    *out << "Type" << c.type;
}

// GameTest already brings the gtest fixture, so only the parameter interface is added;
// TestWithParam would bring a second ::testing::Test base.
class Cycle : public GameTest, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(Cycle, FullCycleRestoresRotAndShapeWithoutMoving) {
    const auto [type, states] = GetParam();
    newGame();
    place(type, 1, 3, 12);
    const Matrix<5, 4> start = m.Fig;
    for (int turn = 1; turn <= states; ++turn) {
        game.Rotera();
        // Rot counts from 1 and wraps after the last state: with two states, turn 1 gives 1 % 2 +
        // 1 = 2 and turn 2 gives 2 % 2 + 1 = 1.
        EXPECT_EQ(m.Rot, turn % states + 1);
        EXPECT_EQ(m.FigX, 3);
        EXPECT_EQ(m.FigY, 12);
        // Each state is the table's shape, drawn where the piece is, and nowhere else.
        EXPECT_EQ(m.Fig, shapeMatrix<5>(type, m.Rot));
        const std::vector<int> cells = pieceCells();
        for (int n = 0; n < BoardCells; ++n) {
            const bool covered = std::find(cells.begin(), cells.end(), n) != cells.end();
            EXPECT_EQ(forms.board[n].fill, covered ? colourOf(pictured(type)) : White) << n;
        }
    }
    EXPECT_EQ(m.Fig, start);
}

INSTANTIATE_TEST_SUITE_P(EveryTurningType, Cycle,
                         ::testing::Values(CycleCase{2, 2}, CycleCase{3, 4}, CycleCase{4, 4},
                                           CycleCase{5, 4}, CycleCase{6, 2}, CycleCase{7, 2}),
                         ::testing::PrintToStringParamName());

TEST_F(Rotation, StandingLineLiesDownInColumnsTwoToEight) {
    // The standing line fills matrix column 2, so FigX 1 and 7 put it in board columns 2 and 8.
    // Lying, it covers FigX to FigX + 3, that is 1 to 4 or 7 to 10, touching either wall.
    for (int figX : {1, 7}) {
        newGame();
        place(2, 2, figX, 10);
        game.Rotera();
        EXPECT_EQ(m.Rot, 1) << figX;
    }
}

// The cells a turn from state 1 paints, each list in the order of the turn's loop: column by
// column, each column from the top.
struct RepaintCase {
    const char* name;
    int type;
    std::vector<std::pair<int, int>> whitened; // matrix cells (i, j)
    std::vector<std::pair<int, int>> covered;
};

void PrintTo(const RepaintCase& c, std::ostream* out) {
    *out << c.name;
}

class Repaint : public GameTest, public ::testing::WithParamInterface<RepaintCase> {};

TEST_P(Repaint, OnlyTheCellsThatChange) {
    const RepaintCase& c = GetParam();
    newGame();
    const int figX = 3, figY = 12;
    place(c.type, 1, figX, figY);
    // Drops the paints recorded while the piece was placed, so that the lists below hold those of
    // the turn alone.
    forms.forget();
    game.Rotera();
    auto indexes = [&](const std::vector<std::pair<int, int>>& cells) {
        std::vector<int> out;
        for (auto [i, j] : cells)
            out.push_back(coor(figX + i - 1, figY - j + 1));
        return out;
    };
    // Comparing vectors checks the order as well as the cells. A cell both states share, such as
    // (2, 2) of the line, is in neither list and must not be painted.
    EXPECT_EQ(forms.paintedBoardCells(White), indexes(c.whitened));
    EXPECT_EQ(forms.paintedBoardCells(colourOf(pictured(c.type))), indexes(c.covered));
}

INSTANTIATE_TEST_SUITE_P(
    FromStateOne, Repaint,
    ::testing::Values(RepaintCase{"Line", 2, {{1, 2}, {3, 2}, {4, 2}}, {{2, 1}, {2, 3}, {2, 4}}},
                      RepaintCase{"T", 5, {{3, 3}}, {{4, 2}}},
                      // .XX. / ..X. / ..X. to ...X / .XXX: row by row, (4, 1) would come first.
                      RepaintCase{"L", 3, {{2, 1}, {3, 1}, {3, 3}}, {{2, 2}, {4, 1}, {4, 2}}}),
    ::testing::PrintToStringParamName());

TEST_F(Rotation, SharedCellsCountAsFree) {
    newGame();
    place(7, 1, 3, 5);
    // Fill everything around the piece that neither state uses.
    for (int x = 1; x <= BoardColumns; ++x)
        for (int y = 1; y <= 6; ++y)
            if (m.Board(x, y) == Empty && forms.at(x, y) == White)
                fix(x, y);
    // Frees the cells of state 2, at index 1, in Board and in colour. This also whitens the cells
    // shared with state 1, so the next loop must come after it to give the piece its colour back.
    for (auto [i, j] : pictured(7).states.at(1)) {
        m.Board(3 + i - 1, 5 - j + 1) = Empty;
        forms.board.at(coor(3 + i - 1, 5 - j + 1)).fill = White;
    }
    for (auto [i, j] : pictured(7).states.at(0))
        forms.board.at(coor(3 + i - 1, 5 - j + 1)).fill = colourOf(pictured(7));
    game.Rotera();
    // The turn succeeds with only the cells of the two states free, though the shared ones still
    // carry the piece's own colour.
    EXPECT_EQ(m.Rot, 2);
}

TEST_F(Rotation, RefusedTurnIsTriedAgainFromTheSameState) {
    newGame();
    // State 2 of the L reaches matrix column 4, which from FigX 8 is board column 11, one beyond
    // the field, so the first turn is refused.
    place(3, 1, 8, 10);
    game.Rotera();
    EXPECT_EQ(m.Rot, 1);
    EXPECT_EQ(m.NewRot, 2);
    // One step left brings that column to 10, where the turn fits. Rot then becomes 2 and not 3:
    // the refused turn left NewRot at 2, and trying again does not advance past it.
    game.Form_KeyDown(Key::Left, 0);
    game.Rotera();
    EXPECT_EQ(m.Rot, 2);
}

} // namespace
} // namespace tumblet::testing
