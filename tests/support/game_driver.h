// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Drives a whole run of the game through the in-memory runtime from a stream of bytes, and
// checks after every event what the rules promise: the piece on the field and in its shape,
// the colours of the field, and a score counted here from what each tick was seen to do.
// The soak feeds it bytes from a seeded generator, the fuzz target the fuzzer's bytes.

#include "fallgrid.h"
#include "memory_forms.h"
#include "module1.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace tumblet::testing {

// What a byte of the stream is read for.
enum class Want { Event, KeyCode, Spawn, Difficulty };

// A source of bytes; when it runs dry the run ends.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Sets byte and returns true, or returns false when there is no more input.
    virtual bool next(std::uint8_t& byte, Want want) = 0;
};

// Bytes from a buffer, as the fuzzer and the regression cases give them.
class BufferSource : public ByteSource {
public:
    BufferSource(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool next(std::uint8_t& byte, Want want) override;

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// What one event was, for the report of a failure.
struct Event {
    enum class Kind { NewGame, Tick, Key } kind = Kind::Tick;
    int delay = 0;
    int keyCode = 0;
    int shift = 0;
};

std::string describe(const Event& event);

// The figures of a run.
struct RunFigures {
    long long events = 0;
    long long ticks = 0;
    long long keys = 0;
    long long games = 0;
    long long piecesLanded = 0;
    long long rowsRemoved = 0;
    long long pauses = 0;
    long long topScore = 0;
};

class GameDriver {
public:
    // Each byte of the stream chooses an event; spawns and new games read one more byte each.
    explicit GameDriver(ByteSource& bytes);

    // Plays the next event and checks the game after it. Returns false at the end of the input
    // or at the first broken promise; failure() then tells which.
    bool step();
    // Steps until the input ends or a check fails; true when no check failed.
    bool run(long long maxEvents = -1);

    const std::string& failure() const { return failure_; }
    const Event& lastEvent() const { return event_; }
    const RunFigures& figures() const { return figures_; }

    // The state under test, open so that the checker's own tests can break it on purpose.
    Module1& state() { return m_; }
    MemoryForms& forms() { return *forms_; }
    // Runs only the checks that hold between any two events.
    bool checkBetweenEvents();

private:
    struct Snapshot {
        Module1 state;
        std::array<Colour, BoardCells> colours{};
        bool firstTickDone = false;
    };

    bool decode(Event& event);
    bool feedRandom();
    void newGame(int delay);
    bool tick();
    bool key(int code, int shift);
    Snapshot snapshot() const;

    bool checkTick(const Snapshot& before);
    bool checkLanding(const Snapshot& before);
    bool checkFall(const Snapshot& before);
    bool checkGameOver();
    bool checkKey(const Snapshot& before, int code);
    bool checkDrop(const Module1& was);
    bool checkPiece();
    bool checkField();
    bool checkPreview();
    bool checkScore();
    bool fail(const std::string& what);

    ByteSource& bytes_;
    Module1 m_;
    // A window is built anew at every opening, so each game gets a fresh runtime.
    std::unique_ptr<MemoryForms> forms_;
    std::unique_ptr<Fallgrid> game_;

    bool firstTickDone_ = false; // the empty piece of the new game has been replaced
    int lastPieceType_ = 0;      // the type of the piece in Fig, kept across a drop
    long long gamePieces_ = 0;   // pieces landed in this game
    long long gameRows_ = 0;     // rows removed in this game
    bool pendingRandom_ = false; // a random number is queued for the next spawn
    bool inputEnded_ = false;

    Event event_;
    RunFigures figures_;
    std::string failure_;
};

// A byte that decodes as each kind of event, for building inputs by hand.
namespace Bytes {
constexpr std::uint8_t Tick = 0x00;
// A key from the game's five, by its place in Left, Up, Right, Down, P, and a shift state.
constexpr std::uint8_t gameKey(int which, int shift = 0) {
    return static_cast<std::uint8_t>(0x02 | (which << 2) | (shift << 5));
}
// Any key: the byte after it is the key code.
constexpr std::uint8_t anyKey(int shift = 0) {
    return static_cast<std::uint8_t>(0x03 | (shift << 2));
}
} // namespace Bytes

} // namespace tumblet::testing
