// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
// The gravity tick: rest test, landing, falling, and the end of a game.
#include "game_fixture.h"

#include <set>
#include <utility>

namespace tumblet::testing {
namespace {

using Tick = GameTest;

TEST_F(Tick, FirstTickScoresZeroAndDrawsThePreviewedPieceOnTopRow) {
    newGame({3, 6});
    forms.forget();
    game.Timer1_Timer();

    EXPECT_EQ(m.Score, 0);
    EXPECT_EQ(forms.caption, "0");
    EXPECT_EQ(m.FigType, 3);
    EXPECT_EQ(m.FigY, 25);
    EXPECT_EQ(m.NextType, 6);
    // Type 3 in state 1: matrix row 1 holds (2, 1) and (3, 1), so board row 25, columns 5 and 6.
    const Colour lColour = colourOf(pictured(3));
    EXPECT_EQ(forms.paintedBoardCells(lColour),
              (std::vector{coor(5, 25), coor(6, 25), coor(6, 24), coor(6, 23)}));
    EXPECT_TRUE(forms.paintedBoardCells(White).empty());
}

// A call of the runtime as one step of a tick; a preview paint is just "preview".
std::string stepOf(const Call& c) {
    switch (c.op) {
    case Call::Op::Caption:
        return "caption " + c.text;
    case Call::Op::Interval:
        return "interval " + std::to_string(c.value);
    case Call::Op::Random:
        return "random";
    case Call::Op::ReadFill:
        return "read " + std::to_string(c.index);
    case Call::Op::SetFill:
        return c.grid == Grid::Shape3 ? "preview" : "paint " + std::to_string(c.index);
    default:
        return "other";
    }
}

// Everything a landing tick does on the runtime, in order: the score, the spawn with its
// interval, draw and preview, then the new piece tested and drawn cell by cell.
TEST_F(Tick, LandingScoresThenSpawnsThenDrawsTheNewPiece) {
    newGame({1});
    place(1, 1, 2, 3); // the square on the floor
    m.Score = 0;
    forms.randoms = {drawFor(6)};
    forms.forget();
    game.Timer1_Timer();

    std::vector<std::string> seen;
    for (const Call& c : forms.calls) {
        const std::string step = stepOf(c);
        // The sixteen preview paints count as one step: their order has tests of its own.
        if (step == "preview" && !seen.empty() && seen.back() == "preview")
            continue;
        seen.push_back(step);
    }
    // The new square: matrix cells (2, 2), (2, 3), (3, 2), (3, 3) on rows 24 and 23.
    auto drawn = [](int x, int y) {
        const std::string n = std::to_string(coor(x, y));
        return std::vector<std::string>{"read " + n, "paint " + n};
    };
    std::vector<std::string> expected{"caption 10", "interval 275", "random", "preview"};
    for (auto [x, y] : {std::pair{5, 24}, {5, 23}, {6, 24}, {6, 23}})
        for (const std::string& step : drawn(x, y))
            expected.push_back(step);
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(forms.callsOf(Call::Op::SetFill).size(), 16u + 4u);
}

TEST_F(Tick, LineFirstShowsOnRowTwentyFour) {
    newGame({2});
    game.Timer1_Timer();
    for (int x = 1; x <= BoardColumns; ++x) {
        EXPECT_EQ(forms.at(x, 24), x >= 4 && x <= 7 ? colourOf(pictured(2)) : White) << x;
        EXPECT_EQ(forms.at(x, 25), White) << x;
    }
}

TEST_F(Tick, PieceOnTheFloorIsFixedInItsColoursOnTheNextTick) {
    newGame({1, 1});
    // The square's lowest row is matrix row 3: at FigY 3 it stands on rows 2 and 1.
    place(1, 1, 2, 3);
    const Colour squareColour = colourOf(pictured(1));
    m.Score = 0;
    forms.forget();
    game.Timer1_Timer();

    for (auto [x, y] : {std::pair{3, 1}, {4, 1}, {3, 2}, {4, 2}}) {
        EXPECT_EQ(m.Board(x, y), Filled);
        EXPECT_EQ(forms.at(x, y), squareColour);
    }
    // Nothing of the fixed piece was painted: it keeps the colour it was drawn in.
    for (const Call& c : forms.callsOf(Call::Op::SetFill))
        EXPECT_FALSE(c.grid == Grid::Shape1 && c.index <= coor(10, 2)) << c.index;
    EXPECT_EQ(m.Score, 10);
    EXPECT_EQ(m.FigY, 25);
}

TEST_F(Tick, OneFilledCellOverTheStackIsEnoughToRest) {
    newGame({5, 1});
    // Type 5 state 1: ..X. / .XX. / ..X. ; at FigX 4, FigY 10 its cell (2, 2) stands on (5, 9).
    place(5, 1, 4, 10);
    fix(5, 8);
    game.restTest();
    EXPECT_EQ(m.FigType, 0);

    // Under the column-3 cells there is nothing, but they rest all the same.
    m.FigType = 5;
    game.Timer1_Timer();
    EXPECT_EQ(m.Board(5, 9), Filled);
    EXPECT_EQ(m.Board(6, 10), Filled);
    EXPECT_EQ(m.Board(6, 7), Empty);
}

struct RestCase {
    const char* name;
    int type, state, figX, figY;
    std::vector<std::pair<int, int>> fixed; // board cells
    bool rests;
};

void PrintTo(const RestCase& c, std::ostream* out) {
    *out << c.name;
}

class RestTest : public GameTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(RestTest, LandsThePieceOnlyWhenAFilledCellRests) {
    const RestCase& c = GetParam();
    newGame();
    place(c.type, c.state, c.figX, c.figY);
    for (auto [x, y] : c.fixed)
        fix(x, y);
    game.restTest();
    EXPECT_EQ(m.FigType, c.rests ? 0 : c.type);
}

// The square at FigX 2 stands on columns 3 and 4; a standing line at FigX 0 in column 1, at
// FigX 9 in column 10, on rows FigY to FigY - 3.
INSTANTIATE_TEST_SUITE_P(
    FloorAndStack, RestTest,
    ::testing::Values(
        RestCase{"SquareOnTheFloor", 1, 1, 2, 3, {}, true},
        RestCase{"SquareOneRowAboveTheFloor", 1, 1, 2, 4, {}, false},
        RestCase{"LineOnTheFloorInColumnOne", 2, 2, 0, 4, {}, true},
        RestCase{"OverAFixedCellInColumnOne", 2, 2, 0, 10, {{1, 6}}, true},
        RestCase{"OverAFixedCellInColumnTen", 2, 2, 9, 10, {{10, 6}}, true},
        RestCase{"BesideAFixedCellBelow", 2, 2, 0, 10, {{2, 6}}, false},
        RestCase{"FixedCellTwoRowsBelow", 2, 2, 9, 10, {{10, 5}}, false},
        // Type 5 state 1 at FigX 4, FigY 10: its cell (2, 2) stands on (5, 9), over (5, 8).
        RestCase{"OneCellOverTheStackIsEnough", 5, 1, 4, 10, {{5, 8}}, true}),
    ::testing::PrintToStringParamName());

TEST_F(Tick, RestTestNeverRevivesALandedPiece) {
    newGame({5});
    place(5, 1, 4, 20);
    m.FigType = 0;
    game.restTest();
    EXPECT_EQ(m.FigType, 0);
}

TEST_F(Tick, PieceShiftedOffItsRestFallsOn) {
    newGame({1, 1});
    place(1, 1, 4, 10); // the square on rows 9 and 8, columns 5 and 6
    fix(5, 7);
    fix(6, 7);
    game.restTest();
    ASSERT_EQ(m.FigType, 0);
    m.FigType = 1;
    // Two columns right it hangs over columns 7 and 8 with nothing under row 8.
    game.Form_KeyDown(Key::Right, 0);
    game.Form_KeyDown(Key::Right, 0);
    ASSERT_EQ(m.FigX, 6);
    game.Timer1_Timer();
    EXPECT_EQ(m.FigType, 1);
    EXPECT_EQ(m.FigY, 9);
    EXPECT_EQ(m.Board(7, 8), Empty);
    EXPECT_EQ(forms.at(7, 7), colourOf(pictured(1)));
}

struct FallCase {
    int type;
    int state;
};

void PrintTo(const FallCase& c, std::ostream* out) {
    *out << "Type" << c.type << "State" << c.state;
}

class FallingTick : public GameTest, public ::testing::WithParamInterface<FallCase> {};

// A falling tick paints white exactly the cells the piece leaves and in colour exactly the
// cells it covers: cells it covers before and after never flash white.
TEST_P(FallingTick, PaintsOnlyWhatChanges) {
    const auto [type, state] = GetParam();
    newGame({type});
    place(type, state, 3, 15);
    const std::vector<int> before = pieceCells();
    forms.forget();
    game.Timer1_Timer();
    const std::vector<int> after = pieceCells();

    const std::set<int> is(after.begin(), after.end());
    std::vector<int> left; // in loop order
    for (int n : before)
        if (!is.count(n))
            left.push_back(n);
    const Colour colour = colourOf(pictured(type));
    const std::vector<int> whites = forms.paintedBoardCells(White);
    const std::vector<int> colours = forms.paintedBoardCells(colour);
    EXPECT_EQ(whites, left);
    EXPECT_EQ(whites.size(), left.size()) << "a cell painted white twice";
    EXPECT_EQ(colours, after);
    // All the whites first, then cell by cell the new place tested and painted.
    std::vector<BoardOp> ops;
    for (int n : left)
        ops.push_back(BoardOp::paint(n, White));
    for (int n : after) {
        ops.push_back(BoardOp::readOf(n));
        ops.push_back(BoardOp::paint(n, colour));
    }
    EXPECT_EQ(forms.boardOps(), ops);
    EXPECT_LE(whites.size(), 4u);
    EXPECT_LE(forms.callsOf(Call::Op::ReadFill).size(), 4u);
    for (int n : after)
        EXPECT_EQ(forms.board[n].fill, colourOf(pictured(type)));
    for (int n : left)
        EXPECT_EQ(forms.board[n].fill, White);
}

INSTANTIATE_TEST_SUITE_P(EveryShape, FallingTick,
                         ::testing::Values(FallCase{1, 1}, FallCase{2, 1}, FallCase{2, 2},
                                           FallCase{3, 1}, FallCase{3, 2}, FallCase{3, 3},
                                           FallCase{3, 4}, FallCase{4, 1}, FallCase{4, 3},
                                           FallCase{5, 1}, FallCase{5, 4}, FallCase{6, 1},
                                           FallCase{6, 2}, FallCase{7, 1}, FallCase{7, 2}),
                         ::testing::PrintToStringParamName());

TEST_F(Tick, ForeignColourEndsTheGameWithThePiecePartlyDrawn) {
    newGame({4, 4});
    // Type 4 state 1 at FigX 4 lands on (5, 25), (5, 24), (5, 23), (6, 25) in loop order.
    const Colour foreign = rgb(9, 9, 9);
    forms.board.at(coor(5, 23)).fill = foreign;
    forms.forget();
    game.Timer1_Timer();

    EXPECT_EQ(forms.boxes, (std::vector<std::string>{"Your score was 0"}));
    const Colour mirroredLColour = colourOf(pictured(4));
    EXPECT_EQ(forms.paintedBoardCells(mirroredLColour), (std::vector{coor(5, 25), coor(5, 24)}));
    EXPECT_EQ(forms.at(5, 23), foreign);
    EXPECT_EQ(forms.at(6, 25), White);
    // The box comes first, then the game window closes and the start window opens.
    const auto& c = forms.calls;
    ASSERT_GE(c.size(), 3u);
    EXPECT_EQ(c[c.size() - 3].op, Call::Op::Box);
    EXPECT_EQ(c[c.size() - 2].op, Call::Op::CloseGame);
    EXPECT_EQ(c[c.size() - 1].op, Call::Op::OpenStart);
}

TEST_F(Tick, ScoreBoxIncludesTheLastLandingAndItsRows) {
    newGame({2});
    m.Score = 0;
    // The square completes the bottom row; column 4 is stacked to the top, where the next
    // piece, the line, must enter.
    fixRowExcept(1, {5, 6});
    for (int y = 2; y <= BoardRows; ++y)
        fix(4, y, rgb(9, 9, 9));
    place(1, 1, 4, 3);
    game.Timer1_Timer();
    EXPECT_EQ(forms.boxes, (std::vector<std::string>{"Your score was 160"}));
}

TEST_F(Tick, PieceSinkingIntoFixedCellsOfItsOwnColourEndsTheGame) {
    // The line fixed on row 24 in its colour; a new line would lie exactly on it.
    newGame({2, 2});
    const Colour lineColour = colourOf(pictured(2));
    for (int x = 4; x <= 7; ++x)
        fix(x, 24, lineColour);
    game.Timer1_Timer();

    EXPECT_EQ(forms.boxes, (std::vector<std::string>{"Your score was 0"}));
    EXPECT_FALSE(forms.gameWindowOpen);
}

TEST_F(Tick, OwnColourCellsTheFallingPieceLeftBehindNeverEndTheGame) {
    newGame({6});
    place(6, 2, 3, 12);
    // Every falling tick covers cells of its own colour that it drew the tick before.
    for (int n = 0; n < 30 && m.FigType == 6; ++n)
        game.Timer1_Timer();
    EXPECT_TRUE(forms.boxes.empty());
    EXPECT_EQ(m.Board(5, 1), Filled); // state 2 (..XX / .XX.) came down to the floor
}

} // namespace
} // namespace tumblet::testing
