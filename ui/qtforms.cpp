// SPDX-License-Identifier: GPL-3.0-or-later
#include "qtforms.h"

#include "cellgrid.h"
#include "gamewindow.h"
#include "windowflow.h"

#include <QString>
#include <QTimer>

namespace tumblet::ui {

CellGrid& QtForms::cells(Grid grid) const {
    return grid == Grid::Shape1 ? window_.board() : window_.preview();
}

void QtForms::setFillColor(Grid grid, int index, Colour colour) {
    cells(grid).setFillColor(index, colour);
}

Colour QtForms::fillColor(int index) const {
    return window_.board().fillColor(index);
}

void QtForms::setBorderColor(Grid grid, int index, Colour colour) {
    cells(grid).setBorderColor(index, colour);
}

void QtForms::setFillSolid(Grid grid, int index) {
    cells(grid).setFillSolid(index);
}

void QtForms::setScoreCaption(const std::string& text) {
    window_.setScoreCaption(QString::fromStdString(text));
}

void QtForms::setTimerInterval(int milliseconds) {
    window_.timer().setInterval(milliseconds);
}

void QtForms::focusGameWindow() {
    window_.takeFocus();
}

void QtForms::messageBox(const std::string& text) {
    window_.showModalBox(QString::fromStdString(text));
}

void QtForms::closeGameWindow() {
    window_.closeAfterHandler();
}

void QtForms::openStartWindow() {
    flow_.openStartWindow();
}

} // namespace tumblet::ui
