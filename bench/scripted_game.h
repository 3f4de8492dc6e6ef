// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "counting_forms.h"
#include "fallgrid.h"
#include "module1.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace tumblet::bench {

// One piece of a scripted game: the stack it falls onto, the piece, the keys pressed as soon as
// it shows, and the rows its landing clears.
struct Episode {
    // The bottom rows of the stack, row 1 first; 'X' is a fixed cell, anything else is empty.
    std::vector<std::string_view> stack;
    int type;
    std::vector<std::int16_t> keys;
    int rowsCleared;
};

// Rows at the bottom of the field that each episode lays out anew. The piece of an episode is on
// rows 22 to 25 when its stack is laid, and no stack and landing reach this high.
constexpr int StackRows = 12;

// A long game of 1000 pieces: falling ticks, drops, plain landings and landings that clear one
// to four rows, in 40 rounds of the same 25 pieces.
std::vector<Episode> longGame();

// Plays a script on the counting runtime. A probe decides how each step runs; it has
//   void keys(Fallgrid&, std::span<const std::int16_t> codes);
//   void fallingTicks(Fallgrid&, int count); // ticks that only move the piece down
//   void landingTick(Fallgrid&, int rowsCleared);
// The game is deterministic, so the falling ticks of each episode are counted once, here.
class ScriptedGame {
public:
    explicit ScriptedGame(std::vector<Episode> script);

    // Plays the whole script from a new game; throws std::logic_error when the game does not
    // go as scripted (a wrong score, an unexpected end).
    template <class Probe> void play(Probe& probe);

    const std::vector<Episode>& script() const { return script_; }
    int ticks() const { return ticks_; }
    int keys() const { return keys_; }
    CountingForms& forms() { return forms_; }

private:
    void newGame();
    void layStack(const Episode& episode);
    void expectScore(int score) const;

    std::vector<Episode> script_;
    std::vector<int> fallingTicks_; // per episode
    int ticks_ = 0;
    int keys_ = 0;
    Module1 m_;
    CountingForms forms_;
    Fallgrid game_{m_, forms_, forms_};
};

template <class Probe> void ScriptedGame::play(Probe& probe) {
    newGame();
    // The first tick of a game lands the empty piece and brings the first scripted one.
    probe.landingTick(game_, 0);
    int score = 0;
    expectScore(score);
    for (std::size_t e = 0; e < script_.size(); ++e) {
        const Episode& episode = script_[e];
        layStack(episode);
        probe.keys(game_, std::span<const std::int16_t>(episode.keys));
        probe.fallingTicks(game_, fallingTicks_[e]);
        expectScore(score);
        probe.landingTick(game_, episode.rowsCleared);
        score += 10 + 150 * episode.rowsCleared;
        expectScore(score);
    }
}

} // namespace tumblet::bench
