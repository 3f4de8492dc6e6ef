// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
// The event driver of the soak and the fuzz target: the games it plays by hand-made inputs and
// the breaks it must notice. The inputs that once broke the game are replayed beside the fuzz
// target (tests/fuzz/).
#include "game_driver.h"
#include "pictured_pieces.h"

#include <gtest/gtest.h>

#include <vector>

namespace tumblet::testing {
namespace {

using Input = std::vector<std::uint8_t>;

// The byte that makes the next spawn preview a type: the driver draws byte / 256.
std::uint8_t spawnOf(int type) {
    return static_cast<std::uint8_t>(drawFor(type) * 256);
}

constexpr std::uint8_t Left = Bytes::gameKey(0, 1); // with Shift held, which changes nothing
constexpr std::uint8_t Up = Bytes::gameKey(1);
constexpr std::uint8_t Down = Bytes::gameKey(3);
constexpr std::uint8_t Pause = Bytes::gameKey(4, 7);

constexpr std::uint8_t Right = Bytes::gameKey(2);

// One piece of a hand-steered game: its type, the keys pressed before it is dropped.
struct Steered {
    int type;
    std::vector<std::uint8_t> moves;
};

// A game at Hard whose pieces come in the given order, each dropped after its moves and landed
// by the next tick.
Input steered(const std::vector<Steered>& pieces) {
    Input in{2, spawnOf(pieces.at(0).type), Bytes::Tick};
    for (std::size_t n = 0; n < pieces.size(); ++n) {
        in.push_back(spawnOf(n + 1 < pieces.size() ? pieces[n + 1].type : 1));
        in.insert(in.end(), pieces[n].moves.begin(), pieces[n].moves.end());
        in.push_back(Down);
        in.push_back(Bytes::Tick);
    }
    in.push_back(spawnOf(1));
    return in;
}

Input droppingOnly(int type, int pieces) {
    return steered(std::vector<Steered>(static_cast<std::size_t>(pieces), Steered{type, {}}));
}

struct Played {
    bool ok;
    std::string failure;
    RunFigures figures;
};

Played play(const Input& in) {
    BufferSource bytes(in.data(), in.size());
    GameDriver driver(bytes);
    const bool ok = driver.run();
    return {ok, driver.failure(), driver.figures()};
}

TEST(GameDriver, SquaresStackedInTheMiddleEndTheGameWhenTheNextOneHasNoRoom) {
    // Twelve squares fill columns 5 and 6 up to row 24; the thirteenth enters over them, in
    // their own colour, and ends the game. A new game follows.
    Input in = droppingOnly(1, 12);
    in.insert(in.end(), {0, spawnOf(1), Bytes::Tick});
    const Played run = play(in);
    EXPECT_TRUE(run.ok) << run.failure;
    EXPECT_EQ(run.figures.games, 2);
    EXPECT_EQ(run.figures.piecesLanded, 12);
    EXPECT_EQ(run.figures.rowsRemoved, 0);
    EXPECT_EQ(run.figures.topScore, 120);
}

TEST(GameDriver, LinesLaidSideBySideRemoveFourRowsAtOnce) {
    // Lying lines fill columns 1-4 and 7-10 of rows 1 to 4; two standing ones in columns 5 and
    // 6 complete the four rows, which all go.
    std::vector<Steered> pieces;
    for (int layer = 0; layer < 4; ++layer) {
        pieces.push_back({2, {Left, Left, Left}});
        pieces.push_back({2, {Right, Right, Right}});
    }
    pieces.push_back({2, {Up}});
    pieces.push_back({2, {Up, Right}});
    const Played run = play(steered(pieces));
    EXPECT_TRUE(run.ok) << run.failure;
    EXPECT_EQ(run.figures.games, 1);
    EXPECT_EQ(run.figures.piecesLanded, 10);
    EXPECT_EQ(run.figures.rowsRemoved, 4);
}

TEST(GameDriver, ARowRemovedUnderATopRowWithCellsLeavesTheTopRowEmpty) {
    // Row 1 is filled up to column 9, column 1 is stacked up to row 24 and an L lands on it with
    // two cells in row 25; a standing line in column 10 then completes row 1. Everything moves
    // down one row and row 25 is left empty, not copied into row 24 as well.
    std::vector<Steered> pieces{{2, {Left, Left}}, {2, {Right, Right}}};
    for (int n = 0; n < 6; ++n)
        pieces.push_back({2, {Up, Left, Left, Left, Left}});
    pieces.push_back({3, {Left, Left, Left, Left}});
    pieces.push_back({2, {Up, Right, Right, Right, Right, Right}});
    const Played run = play(steered(pieces));
    EXPECT_TRUE(run.ok) << run.failure;
    EXPECT_EQ(run.figures.games, 1);
    EXPECT_EQ(run.figures.piecesLanded, 10);
    EXPECT_EQ(run.figures.rowsRemoved, 1);
}

TEST(GameDriver, KeysOfEveryCodeAndShiftStateKeepTheGameWhole) {
    Input in{1, spawnOf(5), Bytes::Tick, spawnOf(3)};
    for (int code = 0; code < 256; ++code)
        for (int shift : {0, 7}) {
            in.push_back(Bytes::anyKey(shift));
            in.push_back(static_cast<std::uint8_t>(code));
        }
    in.push_back(Pause);
    const Played run = play(in);
    EXPECT_TRUE(run.ok) << run.failure;
    EXPECT_EQ(run.figures.keys, 513);
    EXPECT_EQ(run.figures.pauses, 3);
}

// The checker itself: a game broken on purpose must be reported.
class BrokenGame : public ::testing::Test {
protected:
    Input in = droppingOnly(6, 3);
    BufferSource bytes{in.data(), in.size()};
    GameDriver driver{bytes};

    void SetUp() override {
        for (int n = 0; n < 3; ++n) // the first piece, dropped and landed, and the second
            ASSERT_TRUE(driver.step()) << driver.failure();
        ASSERT_TRUE(driver.checkBetweenEvents());
    }
    void expectReported(const std::string& what) {
        EXPECT_FALSE(driver.checkBetweenEvents());
        EXPECT_NE(driver.failure().find(what), std::string::npos) << driver.failure();
    }
    int fixedCell() {
        for (int n = 0; n < BoardCells; ++n)
            if (driver.state().Board(n % 10 + 1, n / 10 + 1) == Filled)
                return n;
        return -1;
    }
};

TEST_F(BrokenGame, AFixedCellPaintedWhite) {
    const int n = fixedCell();
    ASSERT_GE(n, 0);
    driver.forms().board.at(static_cast<std::size_t>(n)).fill = White;
    expectReported("fixed cell shows white");
}

TEST_F(BrokenGame, AFixedCellLostFromBoard) {
    const int n = fixedCell();
    ASSERT_GE(n, 0);
    driver.state().Board(n % 10 + 1, n / 10 + 1) = Empty;
    expectReported("empty cell is not white");
}

TEST_F(BrokenGame, AScoreOffByOneLanding) {
    driver.state().Score += 10;
    expectReported("Score is");
}

TEST_F(BrokenGame, APieceInAStateOutsideItsCycle) {
    driver.state().Rot = 3; // type 6 turns between states 1 and 2 only
    expectReported("outside the cycle");
}

TEST_F(BrokenGame, APieceWhoseShapeIsNotItsState) {
    driver.state().Rot = 2;
    expectReported("shape is not the table's");
}

TEST_F(BrokenGame, APieceOffTheField) {
    driver.state().FigX = 9; // type 6 fills matrix column 3, board column 11
    expectReported("off the field");
}

} // namespace
} // namespace tumblet::testing
