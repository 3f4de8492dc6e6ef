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

// Opens the two windows, each built anew from its layout, and ends the program. It holds the
// game state and the random numbers that live for the whole run and hands them to the windows.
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
    // Ends the program at once: no handler runs any more.
    void endProgram();

    // The windows opened last; null once they are gone.
    StartWindow* startWindow() const;
    GameWindow* gameWindow() const;

private:
    void place(QWidget& window);

    Module1& state_;
    Random& random_;
    QPointer<StartWindow> start_;
    QPointer<GameWindow> game_;
    // Every window still alive, so that none outlives the program.
    std::vector<QPointer<QWidget>> windows_;
};

} // namespace tumblet::ui
