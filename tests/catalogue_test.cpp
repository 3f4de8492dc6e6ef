// SPDX-License-Identifier: GPL-3.0-or-later
// The seven pieces as a player sees them: the colours and every rotation state, written out
// here by hand from the pictures, checked in the preview, on the field and turn by turn.
#include "game_fixture.h"

#include <utility>

namespace tumblet::testing {
namespace {

// The four filled cells (i, j) of a state: column i from 1 (left), row j from 1 (top).
using Cells = std::array<std::pair<int, int>, 4>;

struct Pictured {
    const char* name;
    int type;
    int red, green, blue;
    std::vector<Cells> states; // state 1 first, in the order the Up key turns through them
};

// gtest prints a case, in its name and in a failure, as its name.
void PrintTo(const Pictured& piece, std::ostream* out) {
    *out << piece.name;
}

// Pictures are matrix rows 1, 2, 3 (and 4) from the top, column 1 on the left.
// clang-format off
const Pictured Pieces[] = {
    {"Square", 1, 255, 0, 0, {
        {{{2, 2}, {3, 2}, {2, 3}, {3, 3}}},  // .... / .XX. / .XX.
    }},
    {"Line", 2, 0, 180, 0, {
        {{{1, 2}, {2, 2}, {3, 2}, {4, 2}}},  // .... / XXXX / .... / ....
        {{{2, 1}, {2, 2}, {2, 3}, {2, 4}}},  // .X.. / .X.. / .X.. / .X..
    }},
    {"L", 3, 255, 150, 0, {
        {{{2, 1}, {3, 1}, {3, 2}, {3, 3}}},  // .XX. / ..X. / ..X.
        {{{4, 1}, {2, 2}, {3, 2}, {4, 2}}},  // ...X / .XXX
        {{{2, 1}, {2, 2}, {2, 3}, {3, 3}}},  // .X.. / .X.. / .XX.
        {{{2, 1}, {3, 1}, {4, 1}, {2, 2}}},  // .XXX / .X..
    }},
    {"MirroredL", 4, 100, 100, 100, {
        {{{2, 1}, {3, 1}, {2, 2}, {2, 3}}},  // .XX. / .X.. / .X..
        {{{2, 1}, {3, 1}, {4, 1}, {4, 2}}},  // .XXX / ...X
        {{{3, 1}, {3, 2}, {2, 3}, {3, 3}}},  // ..X. / ..X. / .XX.
        {{{2, 1}, {2, 2}, {3, 2}, {4, 2}}},  // .X.. / .XXX
    }},
    {"T", 5, 200, 0, 200, {
        {{{3, 1}, {2, 2}, {3, 2}, {3, 3}}},  // ..X. / .XX. / ..X.
        {{{3, 1}, {2, 2}, {3, 2}, {4, 2}}},  // ..X. / .XXX
        {{{2, 1}, {2, 2}, {3, 2}, {2, 3}}},  // .X.. / .XX. / .X..
        {{{2, 1}, {3, 1}, {4, 1}, {3, 2}}},  // .XXX / ..X.
    }},
    {"Step", 6, 100, 100, 255, {
        {{{2, 1}, {2, 2}, {3, 2}, {3, 3}}},  // .X.. / .XX. / ..X.
        {{{3, 1}, {4, 1}, {2, 2}, {3, 2}}},  // ..XX / .XX.
    }},
    {"MirroredStep", 7, 0, 200, 200, {
        {{{3, 1}, {2, 2}, {3, 2}, {2, 3}}},  // ..X. / .XX. / .X..
        {{{2, 1}, {3, 1}, {3, 2}, {4, 2}}},  // .XX. / ..XX
    }},
};
// clang-format on

template <int MaxCol> Matrix<MaxCol, 4> matrixOf(const Cells& cells) {
    Matrix<MaxCol, 4> out;
    for (auto [i, j] : cells)
        out(i, j) = Filled;
    return out;
}

class PieceCatalogue : public GameTest, public ::testing::WithParamInterface<Pictured> {
protected:
    // Every board cell: the piece's cells at (figX, figY) in its colour, all others white.
    void expectField(const Cells& cells, int figX, int figY, Colour colour) {
        std::array<Colour, BoardCells> expected;
        expected.fill(White);
        for (auto [i, j] : cells)
            expected.at(coor(figX + i - 1, figY - j + 1)) = colour;
        for (int n = 0; n < BoardCells; ++n)
            EXPECT_EQ(forms.board[n].fill, expected[n]) << "board cell " << n;
    }
};

TEST_P(PieceCatalogue, ColourAndEveryStateAsPictured) {
    const Pictured& piece = GetParam();
    const Colour colour = rgb(piece.red, piece.green, piece.blue);
    const Cells& spawn = piece.states.front();

    newGame({piece.type});
    {
        SCOPED_TRACE("in the preview");
        EXPECT_EQ(m.NextType, piece.type);
        EXPECT_EQ(m.NextColor, colour);
        EXPECT_EQ(m.NextFig, matrixOf<4>(spawn));
        std::array<Colour, PreviewCells> expected;
        expected.fill(LightGrey);
        for (auto [i, j] : spawn)
            expected.at(4 * (j - 1) + i - 1) = colour;
        for (int n = 0; n < PreviewCells; ++n)
            EXPECT_EQ(forms.preview[n].fill, expected[n]) << "preview cell " << n;
    }

    game.Timer1_Timer();
    {
        SCOPED_TRACE("on the field at its spawn");
        EXPECT_EQ(m.FigType, piece.type);
        EXPECT_EQ(m.FigColor, colour);
        EXPECT_EQ(m.Fig, matrixOf<5>(spawn));
        expectField(spawn, 4, 25, colour);
    }

    // Up turns through the states in order and back to state 1; the square stays as it is.
    const int states = static_cast<int>(piece.states.size());
    for (int turn = 1; turn <= states; ++turn) {
        const int state = turn % states + 1;
        SCOPED_TRACE(::testing::Message() << "turned into state " << state);
        game.Form_KeyDown(Key::Up, 0);
        const Cells& cells = piece.states.at(static_cast<std::size_t>(state - 1));
        EXPECT_EQ(m.Rot, state);
        EXPECT_EQ(m.Fig, matrixOf<5>(cells));
        expectField(cells, 4, 25, colour);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryType, PieceCatalogue, ::testing::ValuesIn(Pieces),
                         ::testing::PrintToStringParamName());

} // namespace
} // namespace tumblet::testing
