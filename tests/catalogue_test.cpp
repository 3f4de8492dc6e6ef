// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
// The seven pieces as a player sees them: the colours and every rotation state, written out
// by hand from the pictures (tests/support/pictured_pieces.h), checked in the preview, on the
// field and turn by turn; and the catalogue's own tables checked against the pictures.
#include "game_fixture.h"
#include "pictured_pieces.h"

#include <set>
#include <utility>

namespace tumblet::testing {
namespace {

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
    const Colour colour = colourOf(piece);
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

INSTANTIATE_TEST_SUITE_P(EveryType, PieceCatalogue, ::testing::ValuesIn(pictures()),
                         ::testing::PrintToStringParamName());

// The tables as the rules read them: each kind has the colour and as many states as pictured,
// each state the pictured shape, and no shape beyond its last state. A turn wraps after the
// kind's number of states, so these must agree.
TEST(Catalogue, KindsAgreeWithTheRotationPictures) {
    for (const Pictured& piece : pictures()) {
        SCOPED_TRACE(piece.name);
        const PieceKind& kind = pieceKind(piece.type);
        EXPECT_EQ(kind.colour, colourOf(piece));
        ASSERT_EQ(kind.states, statesOf(piece.type));
        for (int state = 1; state <= 4; ++state) {
            Matrix<4, 4> table;
            bool unused = true;
            for (const MatrixCell& c : kind.shapes[static_cast<std::size_t>(state - 1)]) {
                unused = unused && c.i == 0 && c.j == 0;
                if (state <= kind.states)
                    table(c.i, c.j) = Filled;
            }
            if (state <= kind.states)
                EXPECT_EQ(table, shapeMatrix<4>(piece.type, state)) << "state " << state;
            else
                EXPECT_TRUE(unused) << "state " << state;
        }
    }
}

TEST(RotationTable, EveryShapeHasFourDistinctCellsInTheMatrix) {
    for (int type = 1; type <= PieceTypes; ++type)
        for (int state = 1; state <= pieceKind(type).states; ++state) {
            std::set<std::pair<int, int>> cells;
            for (auto [i, j] : pieceShape(type, state)) {
                EXPECT_TRUE(i >= 1 && i <= 4 && j >= 1 && j <= 4);
                cells.insert({i, j});
            }
            EXPECT_EQ(cells.size(), 4u) << type << "/" << state;
        }
}

TEST(Catalogue, EverySpawnShapeLiesInRowsOneToThree) {
    for (int type = 1; type <= PieceTypes; ++type)
        for (auto [i, j] : pieceShape(type, 1)) {
            EXPECT_TRUE(i >= 1 && i <= 4) << type;
            EXPECT_TRUE(j >= 1 && j <= 3) << type;
        }
}

} // namespace
} // namespace tumblet::testing
