// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game_driver.h"

#include "pictured_pieces.h"
#include "pieces.h"

#include <sstream>
#include <vector>

namespace tumblet::testing {

namespace {

constexpr std::array<int, 3> Delays{275, 125, 40};

struct Place {
    int x;
    int y;
};

// The board places of the filled cells of a piece matrix at (figX, figY), in loop order.
std::vector<Place> placesOf(const Matrix<5, 4>& fig, int figX, int figY) {
    std::vector<Place> out;
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j)
            if (fig(i, j) == Filled)
                out.push_back({figX + i - 1, figY - j + 1});
    return out;
}

std::vector<Place> pieceOf(const Module1& m) {
    return placesOf(m.Fig, m.FigX, m.FigY);
}

bool onField(Place p) {
    return p.x >= 1 && p.x <= BoardColumns && p.y >= 1 && p.y <= BoardRows;
}

// Whether the piece rests: a filled cell on the floor or right above a fixed cell. Worked out
// here on its own, to tell which ticks must land the piece.
bool rests(const Module1& m) {
    for (Place p : pieceOf(m))
        if (p.y == 1 || (onField(p) && m.Board(p.x, p.y - 1) == Filled))
            return true;
    return false;
}

bool sameState(const Module1& a, const Module1& b) {
    return a.Score == b.Score && a.Delay == b.Delay && a.FigType == b.FigType &&
           a.NextType == b.NextType && a.FigColor == b.FigColor && a.NextColor == b.NextColor &&
           a.FigX == b.FigX && a.FigY == b.FigY && a.Rot == b.Rot && a.Board == b.Board &&
           a.Fig == b.Fig && a.NextFig == b.NextFig;
}

// Whether a shape at (figX, FigY) lies on the field clear of fixed cells.
bool fitsAt(const Module1& m, const Matrix<5, 4>& shape, int figX) {
    for (Place p : placesOf(shape, figX, m.FigY))
        if (!onField(p) || m.Board(p.x, p.y) == Filled)
            return false;
    return true;
}

bool isGameKey(int code) {
    return code == Key::Left || code == Key::Up || code == Key::Right || code == Key::Down ||
           code == Key::P;
}

} // namespace

bool BufferSource::next(std::uint8_t& byte, Want) {
    if (at_ == size_)
        return false;
    byte = data_[at_++];
    return true;
}

std::string describe(const Event& event) {
    std::ostringstream out;
    switch (event.kind) {
    case Event::Kind::NewGame:
        out << "new game at delay " << event.delay;
        break;
    case Event::Kind::Tick:
        out << "tick";
        break;
    case Event::Kind::Key:
        out << "key " << event.keyCode << " with shift state " << event.shift;
        break;
    }
    return out.str();
}

GameDriver::GameDriver(ByteSource& bytes) : bytes_(bytes) {
    std::uint8_t difficulty = 0;
    inputEnded_ = !bytes_.next(difficulty, Want::Difficulty);
    event_ = {Event::Kind::NewGame, Delays[difficulty % Delays.size()], 0, 0};
    if (!inputEnded_)
        newGame(event_.delay);
}

bool GameDriver::feedRandom() {
    if (pendingRandom_)
        return true;
    std::uint8_t byte = 0;
    if (!bytes_.next(byte, Want::Spawn))
        return false;
    forms_->randoms.push_back(byte / 256.0);
    pendingRandom_ = true;
    return true;
}

bool GameDriver::decode(Event& event) {
    std::uint8_t op = 0;
    if (!bytes_.next(op, Want::Event))
        return false;
    switch (op & 3) {
    case 0:
    case 1:
        event = {Event::Kind::Tick, 0, 0, 0};
        return true;
    case 2: {
        static constexpr std::array<int, 5> Keys{Key::Left, Key::Up, Key::Right, Key::Down, Key::P};
        event = {Event::Kind::Key, 0, Keys[((op >> 2) & 7) % Keys.size()], op >> 5};
        return true;
    }
    default: {
        std::uint8_t code = 0;
        if (!bytes_.next(code, Want::KeyCode))
            return false;
        event = {Event::Kind::Key, 0, code, (op >> 2) & 7};
        return true;
    }
    }
}

void GameDriver::newGame(int delay) {
    forms_ = std::make_unique<MemoryForms>();
    game_ = std::make_unique<Fallgrid>(m_, *forms_, *forms_);
    pendingRandom_ = false;
    if (!feedRandom()) {
        inputEnded_ = true;
        return;
    }
    m_.Delay = static_cast<std::int16_t>(delay);
    game_->Form_Load();
    pendingRandom_ = !forms_->randoms.empty();
    firstTickDone_ = false;
    lastPieceType_ = 0;
    gamePieces_ = 0;
    gameRows_ = 0;
    ++figures_.games;
}

bool GameDriver::run(long long maxEvents) {
    while (maxEvents < 0 || figures_.events < maxEvents)
        if (!step())
            return failure_.empty();
    return true;
}

bool GameDriver::step() {
    if (inputEnded_ || !failure_.empty())
        return false;
    if (figures_.events == 0 && !checkBetweenEvents())
        return false;
    Event event;
    if (!decode(event)) {
        inputEnded_ = true;
        return false;
    }
    event_ = event;
    ++figures_.events;
    const bool ok = event.kind == Event::Kind::Tick ? tick() : key(event.keyCode, event.shift);
    forms_->forget();
    forms_->boxes.clear();
    return ok;
}

GameDriver::Snapshot GameDriver::snapshot() const {
    Snapshot s{m_, {}, firstTickDone_};
    for (int n = 0; n < BoardCells; ++n)
        s.colours[static_cast<std::size_t>(n)] = forms_->board[static_cast<std::size_t>(n)].fill;
    return s;
}

bool GameDriver::tick() {
    if (!feedRandom()) {
        inputEnded_ = true;
        return false;
    }
    ++figures_.ticks;
    const Snapshot before = snapshot();
    game_->Timer1_Timer();
    if (!checkTick(before))
        return false;
    if (!forms_->gameWindowOpen) {
        std::uint8_t difficulty = 0;
        if (!bytes_.next(difficulty, Want::Difficulty)) {
            inputEnded_ = true;
            return false;
        }
        event_ = {Event::Kind::NewGame, Delays[difficulty % Delays.size()], 0, 0};
        newGame(event_.delay);
        if (inputEnded_)
            return false;
    }
    return checkBetweenEvents();
}

bool GameDriver::key(int code, int shift) {
    ++figures_.keys;
    const Snapshot before = snapshot();
    game_->Form_KeyDown(static_cast<std::int16_t>(code), static_cast<std::int16_t>(shift));
    return checkKey(before, code) && checkBetweenEvents();
}

bool GameDriver::checkTick(const Snapshot& before) {
    const bool landing = before.state.FigType == 0 || rests(before.state);
    const bool spawned = forms_->randoms.empty();
    pendingRandom_ = !spawned;
    if (landing != spawned)
        return fail(landing ? "a landing tick brought no new piece"
                            : "a falling tick drew a new piece");
    return landing ? checkLanding(before) : checkFall(before);
}

// The landed piece goes into the field, every full row goes and the rows above close up,
// colours and all; then the previewed piece enters at column 4, row 25.
bool GameDriver::checkLanding(const Snapshot& before) {
    const std::vector<Place> landed = pieceOf(before.state);
    BoardMatrix filled = before.state.Board;
    for (Place p : landed)
        filled(p.x, p.y) = Filled;

    BoardMatrix expected;
    std::array<Colour, BoardCells> colours{};
    colours.fill(White);
    int rows = 0;
    int to = 1;
    for (int y = 1; y <= BoardRows; ++y) {
        bool full = true;
        for (int x = 1; x <= BoardColumns; ++x)
            full = full && filled(x, y) == Filled;
        if (full) {
            ++rows;
            continue;
        }
        for (int x = 1; x <= BoardColumns; ++x)
            if (filled(x, y) == Filled) {
                expected(x, to) = Filled;
                colours[static_cast<std::size_t>(coor(x, to))] =
                    before.colours[static_cast<std::size_t>(coor(x, y))];
            }
        ++to;
    }
    if (!(m_.Board == expected))
        return fail("the field after a landing is not the old one with its full rows removed");

    if (!landed.empty())
        ++gamePieces_, ++figures_.piecesLanded;
    gameRows_ += rows;
    figures_.rowsRemoved += rows;
    firstTickDone_ = true;

    const Module1& was = before.state;
    if (m_.FigType != was.NextType || m_.FigColor != was.NextColor || m_.FigX != 4 ||
        m_.FigY != 25 || m_.Rot != 1)
        return fail("the new piece is not the previewed one at column 4, row 25, state 1");
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j)
            if (m_.Fig(i, j) != was.NextFig(i, j))
                return fail("the new piece does not have the previewed shape");
    lastPieceType_ = m_.FigType;

    const std::vector<Place> entering = pieceOf(m_);
    bool blocked = false;
    for (Place p : entering)
        blocked = blocked || m_.Board(p.x, p.y) == Filled;
    if (blocked != !forms_->gameWindowOpen)
        return fail(blocked ? "a new piece entered over fixed cells and the game went on"
                            : "the game ended although the new piece had room");
    if (blocked)
        return checkScore() && checkGameOver();

    for (int n = 0; n < BoardCells; ++n) {
        const int x = n % BoardColumns + 1;
        const int y = n / BoardColumns + 1;
        if (m_.Board(x, y) == Filled && forms_->at(x, y) != colours[static_cast<std::size_t>(n)])
            return fail("a fixed cell lost its colour when the rows closed up");
    }
    return true;
}

// A falling piece moves one row down and keeps its shape; nothing else changes.
bool GameDriver::checkFall(const Snapshot& before) {
    const Module1& was = before.state;
    if (!(m_.Board == was.Board) || !(m_.Fig == was.Fig) || m_.FigX != was.FigX ||
        m_.FigY != was.FigY - 1 || m_.FigType != was.FigType || m_.Rot != was.Rot)
        return fail("a falling tick did more than move the piece one row down");
    if (!forms_->gameWindowOpen)
        return fail("a falling tick ended the game");
    return true;
}

// The score box, the game window closed and the start window back, in that order.
bool GameDriver::checkGameOver() {
    using Op = Call::Op;
    std::vector<Op> ends;
    for (const Call& c : forms_->calls)
        if (c.op == Op::Box || c.op == Op::CloseGame || c.op == Op::OpenStart)
            ends.push_back(c.op);
    if (ends != std::vector<Op>{Op::Box, Op::CloseGame, Op::OpenStart})
        return fail("the game did not end with the score box, then the windows swapping");
    if (forms_->boxes.front() != "Your score was " + std::to_string(m_.Score))
        return fail("the score box says \"" + forms_->boxes.front() + "\"");
    if (m_.Score > figures_.topScore)
        figures_.topScore = m_.Score;
    return true;
}

bool GameDriver::checkKey(const Snapshot& before, int code) {
    const Module1& was = before.state;
    const bool pause = code == Key::P;
    if (forms_->boxes.size() != (pause ? 1u : 0u) || (pause && forms_->boxes[0] != "Pause"))
        return fail("a key showed the wrong boxes");
    if (pause)
        ++figures_.pauses;
    if (!forms_->gameWindowOpen)
        return fail("a key closed the game window");
    if (!isGameKey(code) || pause || was.FigType == 0) {
        if (!sameState(m_, was))
            return fail("a key that should do nothing changed the game");
        for (int n = 0; n < BoardCells; ++n)
            if (forms_->board[static_cast<std::size_t>(n)].fill !=
                before.colours[static_cast<std::size_t>(n)])
                return fail("a key that should do nothing repainted a cell");
        return true;
    }
    if (code == Key::Down)
        return checkDrop(was);
    if (!(m_.Board == was.Board) || m_.FigY != was.FigY || m_.FigType != was.FigType)
        return fail("a shift or turn changed more than the piece's column or shape");
    if (code == Key::Up) {
        const int turned = was.Rot % statesOf(was.FigType) + 1;
        const bool fits =
            was.FigType > 1 && fitsAt(was, shapeMatrix<5>(was.FigType, turned), was.FigX);
        if (m_.FigX != was.FigX || m_.Rot != (fits ? turned : was.Rot))
            return fail(fits ? "a turn with room was refused or went wrong"
                             : "a turn without room was taken");
        return true;
    }
    const int step = code == Key::Left ? -1 : 1;
    const bool fits = fitsAt(was, was.Fig, was.FigX + step);
    if (!(m_.Fig == was.Fig) || m_.Rot != was.Rot || m_.FigX != was.FigX + (fits ? step : 0))
        return fail(fits ? "a shift with room was refused or went wrong"
                         : "a shift without room was taken");
    return true;
}

// A drop takes the piece down to the first place where it rests and writes it into the field.
bool GameDriver::checkDrop(const Module1& was) {
    Module1 falling = was;
    while (!rests(falling))
        --falling.FigY;
    BoardMatrix expected = was.Board;
    for (Place p : pieceOf(falling))
        expected(p.x, p.y) = Filled;
    if (m_.FigType != 0 || m_.FigX != was.FigX || m_.FigY != falling.FigY || m_.Rot != was.Rot ||
        !(m_.Fig == was.Fig))
        return fail("a drop did not leave the piece landed where it first rests");
    if (!(m_.Board == expected))
        return fail("a drop did not write exactly the piece's cells into the field");
    return true;
}

bool GameDriver::checkBetweenEvents() {
    return checkPiece() && checkField() && checkPreview() && checkScore();
}

// The piece lies on the field in a shape of the rotation table, except for the empty piece of a
// new game.
bool GameDriver::checkPiece() {
    for (int i = 0; i <= 5; ++i)
        if (m_.Fig(i, 0) != Empty)
            return fail("the border row of the piece matrix was written");
    for (int j = 0; j <= 4; ++j)
        if (m_.Fig(0, j) != Empty || m_.Fig(5, j) != Empty)
            return fail("a border column of the piece matrix was written");
    if (m_.FigType < 0 || m_.FigType > PieceTypes)
        return fail("FigType is " + std::to_string(m_.FigType));

    const std::vector<Place> piece = pieceOf(m_);
    if (!firstTickDone_) {
        if (m_.FigType != 0 || !piece.empty() || m_.FigX != 4 || m_.FigY != 26 || m_.Rot != 1)
            return fail("a new game does not start with the empty piece above the field");
        return true;
    }
    for (Place p : piece)
        if (!onField(p))
            return fail("a cell of the piece lies off the field at (" + std::to_string(p.x) + ", " +
                        std::to_string(p.y) + ")");

    const int type = m_.FigType != 0 ? m_.FigType : lastPieceType_;
    if (type < 1 || type > PieceTypes)
        return fail("no piece type is known for the piece on the field");
    if (m_.Rot < 1 || m_.Rot > statesOf(type))
        return fail("Rot " + std::to_string(m_.Rot) + " is outside the cycle of type " +
                    std::to_string(type));
    if (!(m_.Fig == shapeMatrix<5>(type, m_.Rot)))
        return fail("the piece's shape is not the table's for its type and state");
    if (m_.FigColor != colourOf(pictured(type)))
        return fail("the piece is not in its type's colour");

    // Falling, the piece is never in Board; dropped, all of it is.
    for (Place p : piece)
        if ((m_.Board(p.x, p.y) == Filled) != (m_.FigType == 0))
            return fail(m_.FigType == 0 ? "a dropped piece is not in the field"
                                        : "the falling piece overlaps a fixed cell");
    return true;
}

// Fixed cells are coloured, the piece shows its colour, and every other cell is white.
bool GameDriver::checkField() {
    for (int k = 0; k <= BoardRows; ++k)
        if (m_.Board(0, k) != Empty)
            return fail("column 0 of Board was written");
    for (int k = 0; k <= BoardColumns; ++k)
        if (m_.Board(k, 0) != Empty)
            return fail("row 0 of Board was written");
    std::array<bool, BoardCells> piece{};
    for (Place p : pieceOf(m_))
        piece[static_cast<std::size_t>(coor(p.x, p.y))] = true;
    for (int x = 1; x <= BoardColumns; ++x)
        for (int y = 1; y <= BoardRows; ++y) {
            const Colour shown = forms_->board[static_cast<std::size_t>(coor(x, y))].fill;
            const char* wrong = nullptr;
            if (piece[static_cast<std::size_t>(coor(x, y))])
                wrong =
                    shown != m_.FigColor ? "a cell of the piece does not show FigColor" : nullptr;
            else if (m_.Board(x, y) == Filled)
                wrong = shown == White ? "a fixed cell shows white" : nullptr;
            else
                wrong = shown != White ? "an empty cell is not white" : nullptr;
            if (wrong)
                return fail(std::string(wrong) + " at (" + std::to_string(x) + ", " +
                            std::to_string(y) + ")");
        }
    if (forms_->interval != m_.Delay)
        return fail("the timer does not run at Delay");
    return true;
}

bool GameDriver::checkPreview() {
    if (m_.NextType < 1 || m_.NextType > PieceTypes)
        return fail("NextType is " + std::to_string(m_.NextType));
    if (!(m_.NextFig == shapeMatrix<4>(m_.NextType, 1)) ||
        m_.NextColor != colourOf(pictured(m_.NextType)))
        return fail("the next piece is not its type's spawn shape and colour");
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 3; ++j) {
            const Colour shown =
                forms_->preview[static_cast<std::size_t>(4 * (j - 1) + i - 1)].fill;
            if (shown != (m_.NextFig(i, j) == Filled ? m_.NextColor : LightGrey))
                return fail("the preview does not show the next piece");
        }
    return true;
}

// 10 for every landed piece and 150 for every removed row, as this driver counted them.
bool GameDriver::checkScore() {
    const long long expected = firstTickDone_ ? 10 * gamePieces_ + 150 * gameRows_ : -10;
    if (m_.Score != expected)
        return fail("Score is " + std::to_string(m_.Score) + ", counted " +
                    std::to_string(expected) + " from " + std::to_string(gamePieces_) +
                    " pieces and " + std::to_string(gameRows_) + " rows");
    const std::string shown = firstTickDone_ ? std::to_string(expected) : "0";
    if (forms_->caption != shown)
        return fail("the score label shows \"" + forms_->caption + "\", not \"" + shown + "\"");
    return true;
}

bool GameDriver::fail(const std::string& what) {
    if (failure_.empty())
        failure_ = "after event " + std::to_string(figures_.events) + " (" + describe(event_) +
                   "): " + what;
    return false;
}

} // namespace tumblet::testing
