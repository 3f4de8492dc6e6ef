// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "module1.h"
#include "random.h"

#include <QPointer>
#include <QWidget>

#include <vector>

namespace tumblet::ui {

class GameWindow;
class StartWindow;

// The one place that opens, closes and ends: it builds each window anew from its layout, shows
// it, closes it when the window asks and deletes it once closed, and ends the program. The
// windows only tell it, by their signals, what the player or the rules asked. It holds the game
// state and the random numbers that live for the whole run and hands them to the windows.
class WindowFlow {
public:
    WindowFlow(Module1& state, Random& random) : state_(state), random_(random) {}
    ~WindowFlow();
    WindowFlow(const WindowFlow&) = delete;
    WindowFlow& operator=(const WindowFlow&) = delete;

    // Loads the start window (its Load seeds the random numbers) and shows it.
    StartWindow& openStartWindow();
    // Loads the game window (its Load runs the new game), shows it and gives it the focus.
    GameWindow& openGameWindow();

    // The windows opened last; null once they are gone.
    StartWindow* startWindow() const;
    GameWindow* gameWindow() const;

private:
    // "Play": from the start window to a game.
    void play(StartWindow& start);
    // Ends the program at once: no handler runs any more.
    void endProgram();
    void keep(QWidget& window);
    void place(QWidget& window);

    Module1& state_;
    Random& random_;
    QPointer<StartWindow> start_;
    QPointer<GameWindow> game_;
    // Every window still alive, so that none outlives the program.
    std::vector<QPointer<QWidget>> windows_;
};

} // namespace tumblet::ui
