// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
// Scoring a landing and removing full rows.
#include "game_fixture.h"

#include <utility>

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
            for (int x = 1; x <= BoardColumns; ++x)
                if (row[x - 1] != '.')
                    fix(x, y, colourOf(row[x - 1]));
            --y;
        }
    }
    // Checks row y against a picture, in Board and in the cell colours.
    void expectRow(int y, const char* row) {
        for (int x = 1; x <= BoardColumns; ++x) {
            SCOPED_TRACE(::testing::Message() << "cell (" << x << ", " << y << ")");
            const bool filled = row[x - 1] != '.';
            EXPECT_EQ(m.Board(x, y), filled ? Filled : Empty);
            EXPECT_EQ(forms.at(x, y), filled ? colourOf(row[x - 1]) : White);
        }
    }
};

// The focus given to the game window, among the captions of the score label.
const std::string Focus = "focus";
// The reads and paints of board cells that move the rows above a full row down, as one step.
const std::string RowsMove = "rows move";

// One landing on a board of a few pictured rows.
struct LandingCase {
    const char* name;
    int score;                                       // before the landing
    std::vector<std::pair<int, const char*>> before; // (row, picture)
    int scoreAfter;
    // The captions of the score label, the focus given to the game window and the moves of
    // the rows, in order.
    std::vector<std::string> shown;
    std::vector<std::pair<int, const char*>> after; // every row not listed is empty
};

void PrintTo(const LandingCase& c, std::ostream* out) {
    *out << c.name;
}

class Landing : public Rows, public ::testing::WithParamInterface<LandingCase> {
protected:
    std::vector<std::string> shown() const {
        std::vector<std::string> out;
        for (const Call& c : forms.calls)
            if (c.op == Call::Op::Caption)
                out.push_back(c.text);
            else if (c.op == Call::Op::Focus)
                out.push_back(Focus);
            else if ((c.op == Call::Op::ReadFill || c.op == Call::Op::SetFill) &&
                     (out.empty() || out.back() != RowsMove))
                out.push_back(RowsMove);
        return out;
    }
};

TEST_P(Landing, ScoresAndRemovesFullRows) {
    const LandingCase& c = GetParam();
    m.Score = c.score;
    for (auto [y, row] : c.before)
        lay(y, {row});
    game.Ner();
    EXPECT_EQ(m.Score, c.scoreAfter);
    EXPECT_EQ(shown(), c.shown);
    for (int y = BoardRows; y >= 1; --y) {
        const char* row = "..........";
        for (auto [listed, picture] : c.after)
            if (listed == y)
                row = picture;
        expectRow(y, row);
    }
}

INSTANTIATE_TEST_SUITE_P(
    PicturedRows, Landing,
    ::testing::Values(
        LandingCase{"WithoutAFullRowScoresTenAndSetsTheLabelOnce",
                    0,
                    {{2, "aaaaaaaaa."}, {1, "bbbbbbbbb."}},
                    10,
                    {"10"},
                    {{2, "aaaaaaaaa."}, {1, "bbbbbbbbb."}}},
        LandingCase{"OneFullRowMovesEverythingAboveDownColoursIncluded",
                    0,
                    {{4, "..c......."}, {3, ".b.b......"}, {2, "aaaaaaaaaa"}, {1, "x........y"}},
                    160,
                    {"10", Focus, "160", RowsMove},
                    {{4, ".........."}, {3, "..c......."}, {2, ".b.b......"}, {1, "x........y"}}},
        LandingCase{"TwoAdjacentFullRows",
                    0,
                    {{3, "d...d....."}, {2, "aaaaaaaaaa"}, {1, "bbbbbbbbbb"}},
                    310,
                    {"10", Focus, "160", RowsMove, Focus, "310", RowsMove},
                    {{2, ".........."}, {1, "d...d....."}}},
        // The row between moves down by one, the rows above the upper full row by two.
        LandingCase{"TwoSeparatedFullRows",
                    0,
                    {{5, ".e........"},
                     {4, "aaaaaaaaaa"},
                     {3, "m.m.m.m.m."},
                     {2, "bbbbbbbbbb"},
                     {1, "z........."}},
                    310,
                    {"10", Focus, "160", RowsMove, Focus, "310", RowsMove},
                    {{4, ".........."}, {3, ".e........"}, {2, "m.m.m.m.m."}, {1, "z........."}}},
        LandingCase{"TheBottomRowIsRemovedLikeAnyOther",
                    0,
                    {{2, "q........q"}, {1, "aaaaaaaaaa"}},
                    160,
                    {"10", Focus, "160", RowsMove},
                    {{2, ".........."}, {1, "q........q"}}},
        // Row 25 must not stay behind as well as moving down.
        LandingCase{"RemovingALowerRowEmptiesTheTopRow",
                    0,
                    {{25, "t..t......"}, {1, "aaaaaaaaaa"}},
                    160,
                    {"10", Focus, "160", RowsMove},
                    {{25, ".........."}, {24, "t..t......"}}},
        // The score is no 16-bit number: it goes on past 32767.
        LandingCase{"ScoreGoesOnPastThe16BitLimit", 32760, {}, 32770, {"32770"}, {}}),
    ::testing::PrintToStringParamName());

struct ClearCase {
    int rows;
    int score;
};

void PrintTo(const ClearCase& c, std::ostream* out) {
    *out << "Rows" << c.rows;
}

class Clears : public Rows, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(Clears, LandingWorth) {
    const auto [rows, score] = GetParam();
    for (int y = 1; y <= rows; ++y)
        fixRowExcept(y);
    fix(3, rows + 1);
    game.Ner();
    EXPECT_EQ(m.Score, score);
    EXPECT_EQ(m.Board(3, 1), Filled);
    for (int y = 2; y <= BoardRows; ++y)
        for (int x = 1; x <= BoardColumns; ++x)
            EXPECT_EQ(m.Board(x, y), Empty);
}

INSTANTIATE_TEST_SUITE_P(OneToFour, Clears,
                         ::testing::Values(ClearCase{1, 160}, ClearCase{2, 310}, ClearCase{3, 460},
                                           ClearCase{4, 610}),
                         ::testing::PrintToStringParamName());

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
