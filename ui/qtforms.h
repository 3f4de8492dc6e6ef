// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "forms.h"

namespace tumblet::ui {

class CellGrid;
class GameWindow;
class WindowFlow;

// The runtime operations the rules call, carried out on the widgets of one game window.
class QtForms : public Forms {
public:
    QtForms(GameWindow& window, WindowFlow& flow) : window_(window), flow_(flow) {}

    void setFillColor(Grid grid, int index, Colour colour) override;
    Colour fillColor(int index) const override;
    void setBorderColor(Grid grid, int index, Colour colour) override;
    void setFillSolid(Grid grid, int index) override;
    void setScoreCaption(const std::string& text) override;
    void setTimerInterval(int milliseconds) override;
    void focusGameWindow() override;
    void messageBox(const std::string& text) override;
    void closeGameWindow() override;
    void openStartWindow() override;

private:
    CellGrid& cells(Grid grid) const;

    GameWindow& window_;
    WindowFlow& flow_;
};

} // namespace tumblet::ui
