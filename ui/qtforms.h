// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "forms.h"
#include "random.h"

namespace tumblet::ui {

class CellGrid;
class GameWindow;
class WindowFlow;

// The runtime operations the rules call, carried out on the widgets of one game window.
class QtForms : public Forms {
public:
    QtForms(GameWindow& window, Random& random, WindowFlow& flow)
        : window_(window), random_(random), flow_(flow) {}

    void setFillColor(Grid grid, int index, Colour colour) override;
    Colour fillColor(int index) const override;
    void setBorderColor(Grid grid, int index, Colour colour) override;
    void setFillSolid(Grid grid, int index) override;
    void setScoreCaption(const std::string& text) override;
    void setTimerInterval(int milliseconds) override;
    void focusGameWindow() override;
    void messageBox(const std::string& text) override;
    double drawRandom() override { return random_.next(); }
    void closeGameWindow() override;
    void openStartWindow() override;

private:
    CellGrid& cells(Grid grid) const;

    GameWindow& window_;
    Random& random_;
    WindowFlow& flow_;
};

} // namespace tumblet::ui
