// SPDX-License-Identifier: GPL-3.0-or-later
// Scoring a landing and removing full rows.
#include "game_fixture.h"

namespace tumblet::testing {
namespace {

// Rows drawn from the top down with one character a cell: '.' empty, any letter a fixed cell
// in a colour of its own, so that moved colours can be followed.
Colour colourOf(char c) {
    return rgb(c, 0, 0);
}

class Rows : public GameTest {
protected:
    void SetUp() override {
        newGame();
        m.Score = 0;
        forms.forget();
    }
    // Lays rows out from row `top` down.
    void lay(int top, std::initializer_list<const char*> rows) {
        int y = top;
        for (const char* row : rows) {
            for (int x = 1; x <= 10; ++x)
                if (row[x - 1] != '.')
                    fix(x, y, colourOf(row[x - 1]));
            --y;
        }
    }
    // Checks row y against a picture, in Board and in the cell colours.
    void expectRow(int y, const char* row) {
        for (int x = 1; x <= 10; ++x) {
            SCOPED_TRACE(::testing::Message() << "cell (" << x << ", " << y << ")");
            const bool filled = row[x - 1] != '.';
            EXPECT_EQ(m.Board(x, y), filled ? Filled : Empty);
            EXPECT_EQ(forms.at(x, y), filled ? colourOf(row[x - 1]) : White);
        }
    }
    std::vector<std::string> captions() const {
        std::vector<std::string> out;
        for (const Call& c : forms.callsOf(Call::Op::Caption))
            out.push_back(c.text);
        return out;
    }
};

TEST_F(Rows, LandingWithoutAFullRowScoresTenAndSetsTheLabelOnce) {
    lay(2, {"aaaaaaaaa.", "bbbbbbbbb."});
    game.Ner();
    EXPECT_EQ(m.Score, 10);
    EXPECT_EQ(captions(), (std::vector<std::string>{"10"}));
    expectRow(2, "aaaaaaaaa.");
    EXPECT_TRUE(forms.callsOf(Call::Op::Focus).empty());
}

TEST_F(Rows, OneFullRowMovesEverythingAboveDownColoursIncluded) {
    lay(4, {"..c.......", ".b.b......", "aaaaaaaaaa", "x........y"});
    game.Ner();
    EXPECT_EQ(m.Score, 160);
    EXPECT_EQ(captions(), (std::vector<std::string>{"10", "160"}));
    EXPECT_EQ(forms.callsOf(Call::Op::Focus).size(), 1u);
    expectRow(4, "..........");
    expectRow(3, "..c.......");
    expectRow(2, ".b.b......");
    expectRow(1, "x........y");
}

TEST_F(Rows, TwoAdjacentFullRows) {
    lay(3, {"d...d.....", "aaaaaaaaaa", "bbbbbbbbbb"});
    game.Ner();
    EXPECT_EQ(m.Score, 310);
    EXPECT_EQ(captions(), (std::vector<std::string>{"10", "160", "310"}));
    expectRow(1, "d...d.....");
    expectRow(2, "..........");
}

TEST_F(Rows, TwoSeparatedFullRows) {
    lay(5, {".e........", "aaaaaaaaaa", "m.m.m.m.m.", "bbbbbbbbbb", "z........."});
    game.Ner();
    EXPECT_EQ(m.Score, 310);
    // The row between moves down by one, the rows above the upper full row by two.
    expectRow(1, "z.........");
    expectRow(2, "m.m.m.m.m.");
    expectRow(3, ".e........");
    expectRow(4, "..........");
}

TEST_F(Rows, TheBottomRowIsRemovedLikeAnyOther) {
    lay(2, {"q........q", "aaaaaaaaaa"});
    game.Ner();
    EXPECT_EQ(m.Score, 160);
    expectRow(1, "q........q");
    expectRow(2, "..........");
}

struct ClearCase {
    int rows;
    int score;
};

class Clears : public Rows, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(Clears, LandingWorth) {
    const auto [rows, score] = GetParam();
    for (int y = 1; y <= rows; ++y)
        fixRowExcept(y);
    fix(3, rows + 1);
    game.Ner();
    EXPECT_EQ(m.Score, score);
    EXPECT_EQ(m.Board(3, 1), Filled);
    for (int y = 2; y <= 25; ++y)
        for (int x = 1; x <= 10; ++x)
            EXPECT_EQ(m.Board(x, y), Empty);
}

INSTANTIATE_TEST_SUITE_P(OneToFour, Clears,
                         ::testing::Values(ClearCase{1, 160}, ClearCase{2, 310}, ClearCase{3, 460},
                                           ClearCase{4, 610}));

// Row 25 must not stay behind as well as moving down.
TEST_F(Rows, RemovingALowerRowEmptiesTheTopRow) {
    lay(25, {"t..t......"});
    lay(1, {"aaaaaaaaaa"});
    game.Ner();
    expectRow(25, "..........");
    expectRow(24, "t..t......");
    EXPECT_EQ(m.Score, 160);
}

TEST_F(Rows, AFullTopRowIsRemovedAndScoredOnce) {
    lay(25, {"tttttttttt", "s........."});
    game.Ner();
    EXPECT_EQ(m.Score, 160);
    expectRow(25, "..........");
    expectRow(24, "s.........");
    game.Ner();
    EXPECT_EQ(m.Score, 170);
}

} // namespace
} // namespace tumblet::testing
