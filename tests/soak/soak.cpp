// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
// A long random game: millions of ticks and key presses, with every game over followed by a new
// game, and the game's promises checked after every event.
//
//   soak [--events N] [--seed S]
//
// TUMBLET_SOAK_EVENTS and TUMBLET_SOAK_SEED stand in for the options. The seed is printed at the
// start and again on a failure; the same seed replays the same run.
#include "game_driver.h"
#include "pieces.h"
#include "random.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace tumblet;
using namespace tumblet::testing;

// The events of a restless player, drawn from the game's own generator. Most pieces it steers
// to a good place, turning and shifting them between ticks, pressing any other key now and then
// and pausing, so that rows fill and games last; the rest it plays with keys drawn at random.
class PlayerSource : public ByteSource {
public:
    explicit PlayerSource(float seed) { random_.seed(seed); }
    void watch(const Module1& state) { state_ = &state; }

    bool next(std::uint8_t& byte, Want want) override {
        byte = want == Want::Event ? event() : draw();
        return true;
    }

private:
    std::uint8_t draw() { return static_cast<std::uint8_t>(random_.next() * 256.0); }
    bool chance(double p) { return random_.next() < p; }

    std::uint8_t event() {
        noticeNewPiece();
        if (!steering_ || plan_.empty() || chance(0.3))
            return steering_ && !chance(0.1) ? Bytes::Tick : draw();
        const std::uint8_t key = Bytes::gameKey(plan_.back(), draw() >> 5);
        plan_.pop_back();
        return key;
    }

    // A new piece entered when the piece stands higher than on the last event.
    void noticeNewPiece() {
        const Module1& m = *state_;
        const bool fresh = m.FigType > 0 && m.FigY > lastFigY_;
        lastFigY_ = m.FigType > 0 ? m.FigY : -1;
        if (!fresh)
            return;
        steering_ = chance(0.75);
        plan_.clear();
        if (steering_)
            planFor(m);
    }

    // Picks the turns and the column that leave the field lowest, with fewest holes and most
    // rows completed; the keys are queued in reverse.
    void planFor(const Module1& m) {
        double best = -1e9;
        int bestTurns = 0;
        int bestShift = 0;
        const int states = pieceKind(m.FigType).states;
        for (int turns = 0; turns < states; ++turns) {
            const int state = (m.Rot - 1 + turns) % states + 1;
            for (int shift = -5; shift <= 6; ++shift) {
                const double value = valueOf(m, state, m.FigX + shift);
                if (value > best)
                    best = value, bestTurns = turns, bestShift = shift;
            }
        }
        plan_.push_back(3); // Down
        for (int n = 0; n < std::abs(bestShift); ++n)
            plan_.push_back(bestShift < 0 ? 0 : 2);
        for (int n = 0; n < bestTurns; ++n)
            plan_.push_back(1);
    }

    static double valueOf(const Module1& m, int state, int figX) {
        BoardMatrix board = m.Board;
        const PieceShape& shape = pieceShape(m.FigType, state);
        auto blocked = [&](int figY) {
            for (const MatrixCell& c : shape) {
                const int x = figX + c.i - 1;
                const int y = figY - c.j + 1;
                if (x < 1 || x > BoardColumns || y < 1 || y > BoardRows || board(x, y) == Filled)
                    return true;
            }
            return false;
        };
        int figY = m.FigY;
        if (blocked(figY))
            return -1e9;
        while (!blocked(figY - 1))
            --figY;
        for (const MatrixCell& c : shape)
            board(figX + c.i - 1, figY - c.j + 1) = Filled;
        int rows = 0;
        int holes = 0;
        int heights = 0;
        int bumps = 0;
        int previous = -1;
        for (int y = 1; y <= BoardRows; ++y) {
            bool full = true;
            for (int x = 1; x <= BoardColumns; ++x)
                full = full && board(x, y) == Filled;
            rows += full;
        }
        for (int x = 1; x <= BoardColumns; ++x) {
            int height = 0;
            for (int y = 25; y >= 1 && height == 0; --y)
                if (board(x, y) == Filled)
                    height = y;
            for (int y = 1; y < height; ++y)
                holes += board(x, y) == Empty;
            heights += height;
            if (previous >= 0)
                bumps += std::abs(height - previous);
            previous = height;
        }
        return 0.76 * rows - 0.51 * heights - 0.36 * holes - 0.18 * bumps;
    }

    Random random_;
    const Module1* state_ = nullptr;
    std::vector<int> plan_; // keys by their place in Left, Up, Right, Down, last one first
    bool steering_ = false;
    int lastFigY_ = -1;
};

const char* option(int argc, char** argv, const char* name, const char* environment) {
    for (int n = 1; n + 1 < argc; ++n)
        if (std::strcmp(argv[n], name) == 0)
            return argv[n + 1];
    return std::getenv(environment);
}

} // namespace

int main(int argc, char** argv) {
    const char* events = option(argc, argv, "--events", "TUMBLET_SOAK_EVENTS");
    const char* seedText = option(argc, argv, "--seed", "TUMBLET_SOAK_SEED");
    const long long count = events ? std::atoll(events) : 1'000'000;
    const float seed =
        seedText ? std::strtof(seedText, nullptr) : secondsSinceMidnight(localTimeOfDay());
    if (count <= 0) {
        std::fprintf(stderr, "soak: --events wants a positive count\n");
        return 2;
    }
    std::printf("soak: %lld events, seed %.9g\n", count, static_cast<double>(seed));
    std::fflush(stdout);

    PlayerSource bytes(seed);
    GameDriver driver(bytes);
    bytes.watch(driver.state());
    const bool ok = driver.run(count);
    const RunFigures& f = driver.figures();
    std::printf("soak: %lld events (%lld ticks, %lld keys, %lld pauses), %lld games, "
                "%lld pieces landed, %lld rows removed, top score %lld\n",
                f.events, f.ticks, f.keys, f.pauses, f.games, f.piecesLanded, f.rowsRemoved,
                f.topScore);
    if (!ok) {
        std::printf("soak: FAILED %s\nsoak: replay with --seed %.9g --events %lld\n",
                    driver.failure().c_str(), static_cast<double>(seed), f.events);
        return 1;
    }
    if (f.events != count) {
        std::printf("soak: FAILED the run stopped after %lld events\n", f.events);
        return 1;
    }
    std::printf("soak: passed\n");
    return 0;
}
