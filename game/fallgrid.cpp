// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fallgrid.h"

#include "pieces.h"

#include <string>

namespace tumblet {

namespace {

constexpr int PointsPerPiece = 10;
constexpr int PointsPerRow = 150;

constexpr int previewIndex(int i, int j) {
    return PreviewColumns * (j - 1) + i - 1;
}

} // namespace

void Fallgrid::paintBoardCell(int x, int y, Colour colour) {
    forms_.setFillColor(Grid::Shape1, coor(x, y), colour);
}

// The new game.
void Fallgrid::Form_Load() {
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j)
            m_.NextFig(i, j) = Empty;
    for (int i = 1; i <= BoardColumns; ++i)
        for (int j = 1; j <= BoardRows; ++j)
            m_.Board(i, j) = Empty;
    m_.Score = -PointsPerPiece;
    forms_.setTimerInterval(m_.Delay);
    for (int n = 0; n < PreviewCells; ++n) {
        forms_.setBorderColor(Grid::Shape3, n, LightGrey);
        forms_.setFillSolid(Grid::Shape3, n);
        forms_.setFillColor(Grid::Shape3, n, LightGrey);
    }
    for (int n = 0; n < BoardCells; ++n) {
        forms_.setBorderColor(Grid::Shape1, n, White);
        forms_.setFillSolid(Grid::Shape1, n);
        forms_.setFillColor(Grid::Shape1, n, White);
    }
    m_.NextType = 0;
    Nyfig();
}

// Spawn: the previewed piece becomes current above the field and a new one is drawn.
void Fallgrid::Nyfig() {
    forms_.setTimerInterval(m_.Delay);
    m_.FigType = m_.NextType;
    m_.FigColor = m_.NextColor;
    m_.NextType = static_cast<std::int16_t>(static_cast<int>(random_.next() * PieceTypes) + 1);
    m_.FigX = SpawnColumn;
    m_.FigY = SpawnRow;
    m_.Rot = 1;
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j) {
            m_.Fig(i, j) = m_.NextFig(i, j);
            m_.NextFig(i, j) = Empty;
        }
    for (const MatrixCell& cell : pieceShape(m_.NextType, 1))
        m_.NextFig(cell.i, cell.j) = Filled;
    m_.NextColor = pieceKind(m_.NextType).colour;
    for (int i = 1; i <= PreviewColumns; ++i)
        for (int j = 1; j <= PreviewRows; ++j) {
            forms_.setFillColor(Grid::Shape3, previewIndex(i, j), LightGrey);
            if (m_.NextFig(i, j) == Filled)
                forms_.setFillColor(Grid::Shape3, previewIndex(i, j), m_.NextColor);
        }
}

void Fallgrid::restTest() {
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j) {
            if (m_.Fig(i, j) == Filled && boardRow(j) == 1)
                m_.FigType = 0;
            const int c = boardColumn(i);
            const int r = boardRow(j) - 1; // the row below the cell
            if (c >= 1 && c <= BoardColumns && r >= 1 && m_.Fig(i, j) == Filled &&
                m_.Board(c, r) == Filled)
                m_.FigType = 0;
        }
}

// The gravity tick.
void Fallgrid::Timer1_Timer() {
    restTest();
    if (m_.FigType == 0) {
        for (int i = 1; i <= 4; ++i)
            for (int j = 1; j <= 4; ++j)
                if (m_.Fig(i, j) == Filled)
                    m_.Board(boardColumn(i), boardRow(j)) = Filled;
        Ner();
        Nyfig();
    } else {
        // Paint white only the cells the piece leaves: those under no filled cell above them.
        for (int i = 1; i <= 4; ++i)
            for (int j = 1; j <= 4; ++j)
                if (m_.Fig(i, j) == Filled && m_.Fig(i, j - 1) == Empty)
                    paintBoardCell(boardColumn(i), boardRow(j), White);
    }
    m_.FigY = static_cast<std::int16_t>(m_.FigY - 1);
    if (!drawFallenPiece()) {
        Gameover();
        return;
    }
}

// Draws the piece at its new place, testing each cell before painting it. Returns false at the
// first cell that is taken, leaving it and the cells after it unpainted.
bool Fallgrid::drawFallenPiece() {
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j) {
            if (m_.Fig(i, j) != Filled)
                continue;
            const int x = boardColumn(i);
            const int y = boardRow(j);
            const Colour shown = forms_.fillColor(coor(x, y));
            // A fixed cell ends the game whatever its colour, even the piece's own: drawn
            // over, it would later be painted white while still fixed.
            const bool foreign = shown != White && shown != m_.FigColor;
            if (foreign || m_.Board(x, y) == Filled)
                return false;
            paintBoardCell(x, y, m_.FigColor);
        }
    return true;
}

// Scores a landing and removes full rows, from the top down.
void Fallgrid::Ner() {
    m_.Score += PointsPerPiece;
    forms_.setScoreCaption(std::to_string(m_.Score));
    for (int j = BoardRows; j >= 1; --j) {
        bool full = true;
        for (int i = 1; i <= BoardColumns; ++i)
            if (m_.Board(i, j) == Empty)
                full = false;
        if (!full)
            continue;
        forms_.focusGameWindow();
        m_.Score += PointsPerRow;
        forms_.setScoreCaption(std::to_string(m_.Score));
        clearRow(j);
    }
}

// Moves rows j + 1 to 25 down by one, in Board and in the cell colours, and leaves row 25
// empty: left as it was, its cells would stay and be copied down as well.
void Fallgrid::clearRow(int j) {
    for (int i = 1; i <= BoardColumns; ++i) {
        for (int k = j; k <= BoardRows - 1; ++k) {
            m_.Board(i, k) = m_.Board(i, k + 1);
            forms_.setFillColor(Grid::Shape1, coor(i, k), forms_.fillColor(coor(i, k + 1)));
        }
        m_.Board(i, BoardRows) = Empty;
        paintBoardCell(i, BoardRows, White);
    }
}

// Turns the falling piece to its next state where it fits at its present place.
void Fallgrid::Rotera() {
    m_.NewRot = static_cast<std::int16_t>(m_.Rot + 1);
    if (m_.NewRot > pieceKind(m_.FigType).states)
        m_.NewRot = 1;

    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j)
            m_.RotFig(i, j) = Empty;
    for (const MatrixCell& cell : pieceShape(m_.FigType, m_.NewRot))
        m_.RotFig(cell.i, cell.j) = Filled;

    bool fits = true;
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j) {
            if (m_.RotFig(i, j) != Filled)
                continue;
            const int x = boardColumn(i);
            const int y = boardRow(j);
            if (x < 1 || x > BoardColumns || y < 1)
                fits = false;
            if (fits && m_.Board(x, y) == Filled)
                fits = false;
        }
    if (!fits)
        return;

    m_.Rot = m_.NewRot;
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j) {
            if (m_.RotFig(i, j) == Filled && m_.Fig(i, j) == Empty)
                paintBoardCell(boardColumn(i), boardRow(j), m_.FigColor);
            if (m_.RotFig(i, j) == Empty && m_.Fig(i, j) == Filled)
                paintBoardCell(boardColumn(i), boardRow(j), White);
            m_.Fig(i, j) = m_.RotFig(i, j);
        }
}

// The key handler. Modifiers make no difference: the code names the key.
void Fallgrid::Form_KeyDown(std::int16_t KeyCode, [[maybe_unused]] std::int16_t Shift) {
    if (KeyCode == Key::P)
        forms_.messageBox("Pause");
    if (KeyCode == Key::Up && m_.FigType > 1)
        Rotera();
    if (KeyCode == Key::Left && m_.FigType > 0)
        shift(-1);
    if (KeyCode == Key::Right && m_.FigType > 0)
        shift(+1);
    if (KeyCode == Key::Down && m_.FigType > 0)
        drop();
}

// Moves the falling piece one column, dx -1 to the left or +1 to the right, when no filled
// cell would leave the field or meet a fixed cell.
void Fallgrid::shift(int dx) {
    bool allowed = true;
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j) {
            if (m_.Fig(i, j) != Filled)
                continue;
            const int c = boardColumn(i) + dx; // the column beside the cell
            const int r = boardRow(j);
            const bool onTheField = c >= 1 && c <= BoardColumns;
            if (onTheField && m_.Board(c, r) == Filled)
                allowed = false;
            if (!onTheField)
                allowed = false;
        }
    if (!allowed)
        return;
    m_.FigX = static_cast<std::int16_t>(m_.FigX + dx);
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j) {
            // The cell's place before the move stays covered when its neighbour on the side
            // it came from is filled; otherwise it turns white.
            if (m_.Fig(i, j) == Filled && m_.Fig(i - dx, j) == Empty)
                paintBoardCell(boardColumn(i) - dx, boardRow(j), White);
            if (m_.Fig(i, j) == Filled)
                paintBoardCell(boardColumn(i), boardRow(j), m_.FigColor);
        }
}

// Drops the piece to where it rests and writes it into Board; the next tick scores it.
void Fallgrid::drop() {
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j)
            if (m_.Fig(i, j) == Filled)
                paintBoardCell(boardColumn(i), boardRow(j), White);
    for (;;) {
        restTest();
        if (m_.FigType == 0)
            break;
        m_.FigY = static_cast<std::int16_t>(m_.FigY - 1);
    }
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j)
            if (m_.Fig(i, j) == Filled) {
                paintBoardCell(boardColumn(i), boardRow(j), m_.FigColor);
                m_.Board(boardColumn(i), boardRow(j)) = Filled;
            }
}

void Fallgrid::Gameover() {
    forms_.messageBox("Your score was " + std::to_string(m_.Score));
    forms_.closeGameWindow();
    forms_.openStartWindow();
}

} // namespace tumblet
