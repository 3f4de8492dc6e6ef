// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
// The new game, the board coordinates and spawning.
#include "game_fixture.h"
#include "random.h"

#include <cmath>
#include <utility>

namespace tumblet::testing {
namespace {

TEST(Coor, CornersOfTheField) {
    EXPECT_EQ(coor(1, 1), 0);
    EXPECT_EQ(coor(10, 1), 9);
    EXPECT_EQ(coor(1, 25), 240);
    EXPECT_EQ(coor(10, 25), 249);
}

TEST(Colour, ComposedRedPlus256GreenPlus65536Blue) {
    EXPECT_EQ(rgb(255, 255, 255), 16777215u);
    EXPECT_EQ(rgb(224, 224, 224), 224u + 256u * 224u + 65536u * 224u);
    EXPECT_EQ(rgb(255, 150, 0), 255u + 256u * 150u);
    EXPECT_EQ(rgb(0, 0, 1), 65536u);
}

using NewGame = GameTest;

TEST_F(NewGame, PaintsBothGridsEmptyAndHandsOverAnEmptyPiece) {
    // Leftovers of a previous game must not survive the new one, up to the top row.
    for (auto [x, y] : {std::pair{3, 7}, {1, 1}, {10, 25}, {5, 25}})
        m.Board(x, y) = Filled;
    m.NextFig(2, 2) = Filled;
    m.Score = 999;
    newGame({5}, 125);

    for (int n = 0; n < BoardCells; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(forms.board[n].fill, White);
        EXPECT_EQ(forms.board[n].border, White);
        EXPECT_TRUE(forms.board[n].solid);
    }
    for (int n = 0; n < PreviewCells; ++n)
        EXPECT_EQ(forms.preview[n].border, LightGrey);
    for (int x = 1; x <= BoardColumns; ++x)
        for (int y = 1; y <= BoardRows; ++y)
            EXPECT_EQ(m.Board(x, y), Empty);

    EXPECT_EQ(m.Score, -10);
    EXPECT_EQ(forms.interval, 125);
    EXPECT_EQ(m.FigType, 0);
    EXPECT_EQ(m.NextType, 5);
    EXPECT_EQ(m.NextColor, rgb(200, 0, 200));
    EXPECT_EQ(m.FigX, 4);
    EXPECT_EQ(m.FigY, 26);
    EXPECT_EQ(m.Rot, 1);
    EXPECT_EQ(m.Fig, (Matrix<5, 4>{}));
    // The new game itself touches no caption: the label keeps its laid-out "0".
    EXPECT_TRUE(forms.callsOf(Call::Op::Caption).empty());
}

// Nothing of a finished game shows or counts in the next one: it starts as a first game does.
TEST_F(NewGame, ASecondGameStartsLikeTheFirst) {
    newGame({3});
    // Squares stack in the middle until one no longer fits.
    for (int tick = 0; tick < 2000 && forms.gameWindowOpen; ++tick)
        game.Timer1_Timer();
    ASSERT_FALSE(forms.gameWindowOpen);
    ASSERT_NE(m.NextType, 0);
    newGame({5}, 125);

    Module1 firstState;
    MemoryForms firstForms;
    firstForms.randoms = {drawFor(5)};
    firstState.Delay = 125;
    Fallgrid(firstState, firstForms, firstForms).Form_Load();

    EXPECT_EQ(m.Board, firstState.Board);
    EXPECT_EQ(m.Fig, firstState.Fig);
    EXPECT_EQ(m.NextFig, firstState.NextFig);
    EXPECT_EQ(m.Score, firstState.Score);
    EXPECT_EQ(m.FigType, 0);
    EXPECT_EQ(m.NextType, 5);
    EXPECT_EQ(m.NextColor, firstState.NextColor);
    EXPECT_EQ(m.FigX, firstState.FigX);
    EXPECT_EQ(m.FigY, firstState.FigY);
    EXPECT_EQ(m.Rot, firstState.Rot);
    for (int n = 0; n < BoardCells; ++n)
        EXPECT_EQ(forms.board[n].fill, firstForms.board[n].fill) << n;
    for (int n = 0; n < PreviewCells; ++n)
        EXPECT_EQ(forms.preview[n].fill, firstForms.preview[n].fill) << n;
}

TEST_F(NewGame, StepsRunInOrder) {
    newGame({1}, 40);
    const auto& c = forms.calls;
    constexpr std::size_t Cells = PreviewCells + BoardCells;
    ASSERT_GE(c.size(), 2u + 3u * Cells);
    EXPECT_EQ(c[0].op, Call::Op::Interval);
    EXPECT_EQ(c[0].value, 40);
    // Preview cells first, each border, solid, fill; then the board cells likewise.
    for (int n = 0; n < PreviewCells + BoardCells; ++n) {
        const Grid grid = n < PreviewCells ? Grid::Shape3 : Grid::Shape1;
        const int index = n < PreviewCells ? n : n - PreviewCells;
        const Colour empty = n < PreviewCells ? LightGrey : White;
        for (int k = 0; k < 3; ++k) {
            const Call& call = c[1 + 3 * n + k];
            EXPECT_EQ(call.grid, grid);
            EXPECT_EQ(call.index, index);
            const std::array steps{Call::Op::SetBorder, Call::Op::SetSolid, Call::Op::SetFill};
            EXPECT_EQ(call.op, steps[k]);
            if (k != 1) {
                EXPECT_EQ(call.colour, empty);
            }
        }
    }
    // Then the spawn, which sets the interval again before it draws.
    EXPECT_EQ(c[1 + 3 * Cells].op, Call::Op::Interval);
    EXPECT_EQ(c[2 + 3 * Cells].op, Call::Op::Random);
}

struct DrawCase {
    const char* name;
    double r;
    int type;
};

void PrintTo(const DrawCase& c, std::ostream* out) {
    *out << c.name;
}

class Draw : public GameTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(Draw, MapsTheUnitIntervalOntoTheSevenTypes) {
    forms.randoms = {GetParam().r};
    game.Nyfig();
    EXPECT_EQ(m.NextType, GetParam().type);
}

INSTANTIATE_TEST_SUITE_P(
    Spawn, Draw,
    ::testing::Values(DrawCase{"Zero", 0.0, 1}, DrawCase{"JustBelowOneSeventh", 1.0 / 7 - 1e-12, 1},
                      DrawCase{"OneSeventh", 1.0 / 7, 2}, DrawCase{"OneHalf", 0.5, 4},
                      DrawCase{"SixSevenths", 6.0 / 7, 7}, DrawCase{"LargestDraw", Random::Max, 7},
                      DrawCase{"LargestDoubleBelowOne", std::nextafter(1.0, 0.0), 7},
                      // The smallest and the largest 32-bit draw.
                      DrawCase{"Smallest32BitDraw", unitInterval(0u), 1},
                      DrawCase{"Largest32BitDraw", unitInterval(4294967295u), 7}),
    ::testing::PrintToStringParamName());

using Spawn = GameTest;

TEST_F(Spawn, HandsThePreviewedPieceOverAndRebuildsTheNext) {
    newGame({3});
    forms.randoms = {drawFor(6)};
    forms.forget();
    game.Nyfig();

    EXPECT_EQ(m.FigType, 3);
    EXPECT_EQ(m.FigColor, rgb(255, 150, 0));
    EXPECT_EQ(m.FigX, 4);
    EXPECT_EQ(m.FigY, 26);
    EXPECT_EQ(m.Rot, 1);
    EXPECT_EQ(m.Fig, shapeMatrix<5>(3, 1));

    EXPECT_EQ(m.NextType, 6);
    EXPECT_EQ(m.NextColor, rgb(100, 100, 255));
    EXPECT_EQ(m.NextFig, shapeMatrix<4>(6, 1));
    // A spawn paints nothing on the field.
    EXPECT_TRUE(forms.paintedBoardCells(White).empty());
    EXPECT_TRUE(forms.paintedBoardCells(rgb(255, 150, 0)).empty());
}

TEST_F(Spawn, TwoSpawnsOfTheSameTypeInARow) {
    newGame({7});
    forms.randoms = {drawFor(7)};
    game.Nyfig();
    EXPECT_EQ(m.FigType, 7);
    EXPECT_EQ(m.NextType, 7);
    EXPECT_EQ(m.NextFig, shapeMatrix<4>(7, 1));
    int coloured = 0;
    for (const Cell& cell : forms.preview)
        coloured += cell.fill == colourOf(pictured(7));
    EXPECT_EQ(coloured, 4);
}

class Preview : public GameTest, public ::testing::WithParamInterface<int> {};

TEST_P(Preview, ShowsExactlyTheNextPieceOnGrey) {
    const int type = GetParam();
    newGame({2}); // the line first, so every other type replaces a different picture
    forms.randoms = {drawFor(type)};
    forms.forget();
    game.Nyfig();

    // All twelve preview cells are painted grey first, each filled one then in colour.
    EXPECT_EQ(forms.callsOf(Call::Op::SetFill).size(), 12u + 4u);
    std::vector<int> coloured;
    for (int n = 0; n < PreviewCells; ++n) {
        const Colour fill = forms.preview[n].fill;
        EXPECT_TRUE(fill == LightGrey || fill == colourOf(pictured(type))) << n;
        if (fill != LightGrey)
            coloured.push_back(n);
    }
    std::vector<int> expected;
    for (auto [i, j] : pictured(type).states.front())
        expected.push_back(4 * (j - 1) + i - 1);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(coloured, expected);
}

INSTANTIATE_TEST_SUITE_P(EveryType, Preview, ::testing::Range(1, 8),
                         [](const auto& info) { return "Type" + std::to_string(info.param); });

TEST_F(Spawn, LinePreviewIsTheMiddleRowInGreen) {
    newGame({2});
    for (int n = 0; n < PreviewCells; ++n)
        EXPECT_EQ(forms.preview[n].fill, (n >= 4 && n < 8) ? rgb(0, 180, 0) : LightGrey) << n;
}

} // namespace
} // namespace tumblet::testing
