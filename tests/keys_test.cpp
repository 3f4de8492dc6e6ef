// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
// The keys of the game window: shifts, drop, pause, and keys that do nothing.
#include "game_fixture.h"

#include <set>

namespace tumblet::testing {
namespace {

class Keys : public GameTest {
protected:
    // A snapshot of everything a key could change.
    struct Snapshot {
        Module1 state;
        std::array<Cell, BoardCells> cells;
    };
    Snapshot snapshot() const { return {m, forms.board}; }
    void expectUnchanged(const Snapshot& s) {
        EXPECT_EQ(m.Fig, s.state.Fig);
        EXPECT_EQ(m.Board, s.state.Board);
        EXPECT_EQ(m.FigX, s.state.FigX);
        EXPECT_EQ(m.FigY, s.state.FigY);
        EXPECT_EQ(m.FigType, s.state.FigType);
        EXPECT_EQ(m.Rot, s.state.Rot);
        EXPECT_EQ(m.Score, s.state.Score);
        for (int n = 0; n < BoardCells; ++n)
            EXPECT_EQ(forms.board[n].fill, s.cells[n].fill) << n;
    }
};

struct BlockedCase {
    const char* name;
    std::int16_t key;
    int type, state, figX, figY;
    int blockX, blockY; // a fixed cell, or 0
};

void PrintTo(const BlockedCase& c, std::ostream* out) {
    *out << c.name;
}

// A shift or a turn that does not fit changes nothing and paints nothing.
class RefusedKey : public Keys, public ::testing::WithParamInterface<BlockedCase> {};

TEST_P(RefusedKey, ChangesNothing) {
    const BlockedCase& c = GetParam();
    newGame();
    place(c.type, c.state, c.figX, c.figY);
    if (c.blockX != 0)
        fix(c.blockX, c.blockY);
    const Snapshot before = snapshot();
    forms.forget();
    game.Form_KeyDown(c.key, 0);
    expectUnchanged(before);
    EXPECT_TRUE(forms.callsOf(Call::Op::SetFill).empty());
}

INSTANTIATE_TEST_SUITE_P(
    WallsAndStack, RefusedKey,
    ::testing::Values(
        // The square covers matrix columns 2 and 3: FigX 0 puts it in columns 1 and 2.
        BlockedCase{"LeftAtColumnOne", Key::Left, 1, 1, 0, 10, 0, 0},
        BlockedCase{"RightAtColumnTen", Key::Right, 1, 1, 8, 10, 0, 0},
        BlockedCase{"LineLeftAtColumnOne", Key::Left, 2, 1, 1, 10, 0, 0},
        BlockedCase{"LineRightAtColumnTen", Key::Right, 2, 1, 7, 10, 0, 0},
        // Type 5 state 1 at FigX 4, FigY 10: (6, 10), (5, 9), (6, 9), (6, 8).
        BlockedCase{"LeftAgainstTheStack", Key::Left, 5, 1, 4, 10, 4, 9},
        BlockedCase{"RightAgainstTheStack", Key::Right, 5, 1, 4, 10, 7, 8},
        // A standing line at FigX 1 lies in column 2 and at FigX 8 in column 9, rows 10 to 7.
        BlockedCase{"LeftIntoAFixedCellInColumnOne", Key::Left, 2, 2, 1, 10, 1, 8},
        BlockedCase{"RightIntoAFixedCellInColumnTen", Key::Right, 2, 2, 8, 10, 10, 8},
        BlockedCase{"UpOnALineOnTheBottomRow", Key::Up, 2, 1, 4, 2, 0, 0},
        // On row 2 the line would stand on rows 3 to 0: row 0 alone is outside.
        BlockedCase{"UpOnALineOnRowTwoWouldReachRowZero", Key::Up, 2, 1, 4, 3, 0, 0},
        BlockedCase{"UpOnALineStandingInColumnOne", Key::Up, 2, 2, 0, 10, 0, 0},
        BlockedCase{"UpOnALineStandingInColumnNine", Key::Up, 2, 2, 8, 10, 0, 0},
        BlockedCase{"UpOnALineStandingInColumnTen", Key::Up, 2, 2, 9, 10, 0, 0},
        BlockedCase{"UpOnAnLAtTheRightWall", Key::Up, 3, 1, 8, 10, 0, 0},
        // Type 5 from state 1 to 2 needs (4, 2), board (7, 9); one fixed cell blocks the turn.
        BlockedCase{"UpWithOneFixedCellInTheWay", Key::Up, 5, 1, 4, 10, 7, 9}),
    ::testing::PrintToStringParamName());

struct ShiftCase {
    const char* name;
    std::int16_t key;
    int dx;
};

void PrintTo(const ShiftCase& c, std::ostream* out) {
    *out << c.name;
}

class Shift : public Keys, public ::testing::WithParamInterface<ShiftCase> {};

TEST_P(Shift, MovesOneColumnAndRepaintsOnlyWhatChanges) {
    const auto [name, key, dx] = GetParam();
    newGame();
    place(4, 1, 4, 12); // .XX. / .X.. / .X..
    const std::vector<int> before = pieceCells();
    const Module1 was = m;
    forms.forget();
    game.Form_KeyDown(key, 0);
    EXPECT_EQ(m.FigX, 4 + dx);
    EXPECT_EQ(m.FigY, was.FigY);
    EXPECT_EQ(m.Board, was.Board);

    const std::vector<int> after = pieceCells();
    const std::set<int> is(after.begin(), after.end());
    // Cell by cell in loop order: its old place white if the piece no longer covers it, then
    // its new place in colour.
    const Colour mirroredLColour = colourOf(pictured(4));
    std::vector<int> left;
    std::vector<BoardOp> paints;
    for (std::size_t k = 0; k < before.size(); ++k) {
        if (!is.count(before[k])) {
            left.push_back(before[k]);
            paints.push_back(BoardOp::paint(before[k], White));
        }
        paints.push_back(BoardOp::paint(after[k], mirroredLColour));
    }
    EXPECT_EQ(forms.paintedBoardCells(White), left);
    EXPECT_EQ(forms.paintedBoardCells(mirroredLColour), after);
    EXPECT_EQ(forms.boardOps(), paints);
    for (int n = 0; n < BoardCells; ++n)
        EXPECT_EQ(forms.board[n].fill, is.count(n) ? mirroredLColour : White) << n;
}

INSTANTIATE_TEST_SUITE_P(LeftAndRight, Shift,
                         ::testing::Values(ShiftCase{"Left", Key::Left, -1},
                                           ShiftCase{"Right", Key::Right, 1}),
                         ::testing::PrintToStringParamName());

TEST_F(Keys, FixedCellBesideAnEmptyMatrixCellDoesNotStopAShift) {
    newGame();
    // Type 4 state 1 at FigX 4, FigY 12 fills (5, 12), (6, 12), (5, 11), (5, 10). Matrix cell
    // (3, 2) is empty, at board (6, 11): the fixed cell right of it is beside no filled cell.
    place(4, 1, 4, 12);
    fix(7, 11);
    game.Form_KeyDown(Key::Right, 0);
    EXPECT_EQ(m.FigX, 5);
}

TEST_F(Keys, DropLandsOnAnOverhangAndWaitsForTheNextTick) {
    newGame({2, 5});
    game.Timer1_Timer(); // the line falls at row 24, columns 4 to 7
    const std::int32_t score = m.Score;
    // An overhang at row 6 over column 6, with a hole below it.
    fix(6, 6);
    fix(1, 1);
    forms.forget();
    game.Form_KeyDown(Key::Down, 0);

    EXPECT_EQ(m.FigType, 0);
    EXPECT_EQ(m.FigY, 8); // matrix row 2 on board row 7
    for (int x = 4; x <= 7; ++x) {
        EXPECT_EQ(m.Board(x, 7), Filled) << x;
        EXPECT_EQ(forms.at(x, 7), colourOf(pictured(2))) << x;
        EXPECT_EQ(forms.at(x, 24), White) << x;
    }
    EXPECT_EQ(m.Score, score);
    // Erased first, then placed, with nothing in between.
    EXPECT_EQ(forms.paintedBoardCells(White),
              (std::vector{coor(4, 24), coor(5, 24), coor(6, 24), coor(7, 24)}));

    // The next tick scores the landing and brings the next piece.
    game.Timer1_Timer();
    EXPECT_EQ(m.Score, score + 10);
    EXPECT_EQ(m.FigType, 5);
    EXPECT_EQ(m.FigY, 25);
}

struct RestingCase {
    const char* name;
    int type, state, figX, figY;
};

void PrintTo(const RestingCase& c, std::ostream* out) {
    *out << c.name;
}

class DropOfARestingPiece : public Keys, public ::testing::WithParamInterface<RestingCase> {};

TEST_P(DropOfARestingPiece, KeepsItsPlace) {
    const auto [name, type, state, figX, figY] = GetParam();
    newGame();
    place(type, state, figX, figY);
    game.Form_KeyDown(Key::Down, 0);
    EXPECT_EQ(m.FigY, figY);
    EXPECT_EQ(m.FigType, 0);
    ASSERT_EQ(pieceCells().size(), 4u);
    for (int n : pieceCells()) {
        EXPECT_EQ(forms.board[n].fill, colourOf(pictured(type)));
        EXPECT_EQ(m.Board(n % 10 + 1, n / 10 + 1), Filled);
    }
}

INSTANTIATE_TEST_SUITE_P(
    OnTheFloor, DropOfARestingPiece,
    ::testing::Values(RestingCase{"Step", 6, 1, 3, 3},    // .X.. / .XX. / ..X. on rows 3 to 1
                      RestingCase{"Square", 1, 1, 0, 3}), // columns 1 and 2, rows 2 and 1
    ::testing::PrintToStringParamName());

TEST_F(Keys, ModifiersMakeNoDifference) {
    // The same sequence with and without every modifier state leaves the same game.
    auto play = [](std::int16_t shift) {
        Module1 state;
        MemoryForms out;
        Fallgrid g(state, out, out);
        out.randoms = {drawFor(3), drawFor(5), drawFor(2)};
        state.Delay = 40;
        g.Form_Load();
        g.Timer1_Timer();
        for (std::int16_t key : {Key::Left, Key::Up, Key::Left, Key::Right, Key::Up, Key::Down})
            g.Form_KeyDown(key, shift);
        g.Timer1_Timer();
        return std::pair{state, out.board};
    };
    const auto plain = play(0);
    for (std::int16_t shift = 1; shift <= 7; ++shift) {
        const auto with = play(shift);
        EXPECT_EQ(with.first.Board, plain.first.Board) << shift;
        EXPECT_EQ(with.first.Fig, plain.first.Fig) << shift;
        EXPECT_EQ(with.first.FigX, plain.first.FigX) << shift;
        for (int n = 0; n < BoardCells; ++n)
            EXPECT_EQ(with.second[n].fill, plain.second[n].fill) << shift << " " << n;
    }
}

// Where the game stands when the keys come.
enum class Moment { BeforeTheFirstTick, Falling, BetweenADropAndTheNextTick };

struct IdleCase {
    const char* name;
    Moment moment;
    int type; // the first piece
    std::vector<std::int16_t> keys;
    std::vector<std::string> boxes;
};

std::vector<std::int16_t> everyOtherKey() {
    std::vector<std::int16_t> keys;
    for (int code = -1; code <= 255; ++code)
        if (code != Key::Left && code != Key::Up && code != Key::Right && code != Key::Down &&
            code != Key::P)
            keys.push_back(static_cast<std::int16_t>(code));
    return keys;
}

void PrintTo(const IdleCase& c, std::ostream* out) {
    *out << c.name;
}

// Keys that find nothing to act on, and the pause, change nothing and show nothing but their
// box; nothing changes while the box is open either.
class KeyDoesNothing : public Keys, public ::testing::WithParamInterface<IdleCase> {};

TEST_P(KeyDoesNothing, LeavesTheGameAsItWas) {
    const IdleCase& c = GetParam();
    newGame({c.type});
    if (c.moment != Moment::BeforeTheFirstTick)
        game.Timer1_Timer();
    if (c.moment == Moment::BetweenADropAndTheNextTick)
        game.Form_KeyDown(Key::Down, 0);
    const Snapshot before = snapshot();
    forms.onMessageBox = [&](const std::string&) { expectUnchanged(before); };
    forms.forget();
    for (std::int16_t key : c.keys)
        game.Form_KeyDown(key, 0);
    expectUnchanged(before);
    EXPECT_EQ(forms.boxes, c.boxes);
    // Not one cell painted or read, no caption, no timer: the boxes are the only calls.
    EXPECT_EQ(forms.calls.size(), forms.callsOf(Call::Op::Box).size());
}

const std::vector<std::int16_t> Arrows{Key::Left, Key::Right, Key::Up, Key::Down};

INSTANTIATE_TEST_SUITE_P(
    Idle, KeyDoesNothing,
    ::testing::Values(
        IdleCase{"ArrowsBeforeTheFirstTick", Moment::BeforeTheFirstTick, 1, Arrows, {}},
        IdleCase{"PauseBeforeTheFirstTick", Moment::BeforeTheFirstTick, 1, {Key::P}, {"Pause"}},
        IdleCase{
            "ArrowsBetweenADropAndTheNextTick", Moment::BetweenADropAndTheNextTick, 7, Arrows, {}},
        IdleCase{"PauseWhileAPieceFalls", Moment::Falling, 5, {Key::P}, {"Pause"}},
        IdleCase{"UpOnTheSquare", Moment::Falling, 1, {Key::Up}, {}},
        IdleCase{"EveryOtherKey", Moment::Falling, 4, everyOtherKey(), {}}),
    ::testing::PrintToStringParamName());

} // namespace
} // namespace tumblet::testing
