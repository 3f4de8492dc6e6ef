// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scripted_game.h"

#include <stdexcept>
#include <string>

namespace tumblet::bench {

namespace {

using Key::Down;
using Key::Left;
using Key::Right;
using Key::Up;

// A stack with gaps enough that no piece can fill one of its rows.
const std::vector<std::string_view> Rubble{"XX.XX..X.X", "X...X....X", "X........."};

// Landings that clear rows, each into a stack built for it: eleven rows from five pieces.
std::vector<Episode> clearingLandings() {
    return {
        // The line, upright, into the gap of column 10: four rows.
        {{"XXXXXXXXX.", "XXXXXXXXX.", "XXXXXXXXX.", "XXXXXXXXX."},
         2,
         {Up, Right, Right, Right, Right, Right},
         4},
        // The line, upright, pushed against the left wall (the last Left is refused): three rows.
        {{".XXXXXXXXX", ".XXXXXXXXX", ".XXXXXXXXX"}, 2, {Up, Left, Left, Left, Left, Left}, 3},
        // The square into the right corner (the last Right is refused): two rows.
        {{"XXXXXXXX..", "XXXXXXXX.."}, 1, {Right, Right, Right, Right, Right}, 2},
        // The line, flat, into the left of the bottom row: one row.
        {{"....XXXXXX"}, 2, {Left, Left, Left}, 1},
        // The T turned upside down, its stem into the gap: one row.
        {{"XXXXX.XXXX"}, 5, {Up, Up, Up}, 1},
    };
}

// Landings on the rubble that clear nothing, falling or dropped.
std::vector<Episode> plainLandings() {
    return {
        // A square falling without keys.
        {Rubble, 1, {}, 0},
        // An L turned twice, shifted and dropped.
        {Rubble, 3, {Up, Up, Left, Left, Down}, 0},
        // A step wiggled and turned, falling.
        {Rubble, 6, {Right, Up, Left, Right, Right}, 0},
        // The mirrored L turned a full circle, then dropped.
        {Rubble, 4, {Up, Up, Up, Up, Down}, 0},
        // The mirrored step shifted both ways, falling.
        {Rubble, 7, {Left, Left, Right, Up}, 0},
    };
}

// One round: each clearing landing followed by four plain ones, 25 pieces and 11 rows, about
// as many rows as 25 pieces can fill (4 cells a piece, 10 a row).
std::vector<Episode> round() {
    const std::vector<Episode> plain = plainLandings();
    std::vector<Episode> episodes;
    std::size_t next = 0;
    for (Episode& clearing : clearingLandings()) {
        episodes.push_back(std::move(clearing));
        for (int n = 0; n < 4; ++n)
            episodes.push_back(plain[next++ % plain.size()]);
    }
    return episodes;
}

} // namespace

std::vector<Episode> longGame() {
    constexpr int Rounds = 40;
    std::vector<Episode> script;
    for (int r = 0; r < Rounds; ++r)
        for (Episode& episode : round())
            script.push_back(std::move(episode));
    return script;
}

// Plays the script once, ticking each piece until it scores, to learn how many ticks only move
// it down before the one that lands it.
ScriptedGame::ScriptedGame(std::vector<Episode> script) : script_(std::move(script)) {
    newGame();
    game_.Timer1_Timer();
    ticks_ = 1;
    for (const Episode& episode : script_) {
        layStack(episode);
        for (std::int16_t code : episode.keys)
            game_.Form_KeyDown(code, 0);
        keys_ += static_cast<int>(episode.keys.size());
        const std::int32_t score = m_.Score;
        int ticks = 0;
        while (m_.Score == score && !forms_.gameOver) {
            game_.Timer1_Timer();
            ++ticks;
        }
        fallingTicks_.push_back(ticks - 1);
        ticks_ += ticks;
    }
}

void ScriptedGame::newGame() {
    m_ = Module1{};
    m_.Delay = 40;
    forms_ = CountingForms{};
    std::vector<int> types;
    types.reserve(script_.size());
    for (const Episode& episode : script_)
        types.push_back(episode.type);
    forms_.scriptPieces(std::move(types));
    game_.Form_Load();
}

void ScriptedGame::layStack(const Episode& episode) {
    constexpr Colour Stone = rgb(120, 90, 60);
    for (int y = 1; y <= StackRows; ++y) {
        const std::string_view row =
            y <= static_cast<int>(episode.stack.size()) ? episode.stack[y - 1] : "";
        for (int x = 1; x <= BoardColumns; ++x) {
            const bool fixed = x <= static_cast<int>(row.size()) && row[x - 1] == 'X';
            m_.Board(x, y) = fixed ? Filled : Empty;
            forms_.board[static_cast<std::size_t>(coor(x, y))] = fixed ? Stone : White;
        }
    }
}

void ScriptedGame::expectScore(int score) const {
    if (forms_.gameOver)
        throw std::logic_error("the scripted game ended early");
    if (m_.Score != score)
        throw std::logic_error("the scripted game scored " + std::to_string(m_.Score) + " where " +
                               std::to_string(score) + " was due");
}

} // namespace tumblet::bench
