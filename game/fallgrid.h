// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "forms.h"
#include "module1.h"
#include "random.h"

#include <cstdint>

namespace tumblet {

// Virtual-key codes the game window knows.
namespace Key {
constexpr std::int16_t Left = 37;
constexpr std::int16_t Up = 38;
constexpr std::int16_t Right = 39;
constexpr std::int16_t Down = 40;
constexpr std::int16_t P = 80;
} // namespace Key

// The game's fixed vocabulary: the windows Fallgrid (the game window) and Fallgrid2 (the start
// window), their handlers named Control_Event, the routines Nyfig, Ner, Rotera and Gameover,
// coor, and Module1 with its fields are the game's established vocabulary, the same in its
// rules, its windows and its tests: they stay as they are when the code is tidied.

// The procedures of the game window: its handlers and the private routines they share. It owns
// no state: everything lives in Module1, everything shown goes through Forms, and the pieces
// are drawn from the random numbers the start window seeds.
class Fallgrid {
public:
    Fallgrid(Module1& state, Forms& forms, RandomNumbers& random)
        : m_(state), forms_(forms), random_(random) {}

    // Handlers the window calls.
    void Form_Load();    // the new game, when the window loads
    void Timer1_Timer(); // the gravity tick, at every tick of Timer1
    void Form_KeyDown(std::int16_t KeyCode, std::int16_t Shift); // a key pressed in the window

protected:
    // Routines the handlers share; the rules tests reach them through a subclass.
    void Nyfig();    // "new figure": the spawn, the previewed piece enters and a next is drawn
    void Ner();      // "down": scores a landing and removes the full rows
    void Rotera();   // "rotate": turns the falling piece where it fits
    void Gameover(); // the score box, then back to the start window
    // Sets FigType to 0 when the falling piece rests on the floor or on a fixed cell.
    void restTest();

private:
    // Where cell (i, j) of the falling piece lies on the board.
    int boardColumn(int i) const { return m_.FigX + i - 1; }
    int boardRow(int j) const { return m_.FigY - j + 1; }

    void paintBoardCell(int x, int y, Colour colour);
    bool drawFallenPiece();
    void clearRow(int j);
    void shift(int dx);
    void drop();

    Module1& m_;
    Forms& forms_;
    RandomNumbers& random_;
};

} // namespace tumblet
