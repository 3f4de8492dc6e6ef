// SPDX-FileCopyrightText: 2027 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QLabel;

namespace tumblet::ui {

// What a screen reader is told of the game window beyond Qt's own account: the window reads as
// a window, the cell grids as pictures, and a label marked by readAsValue() as a value that
// changes. Installed once, by the first game window.
void installAccessibility();

// Marks `label`, whose text is a number, to be read as a value: it takes its name from the
// label whose buddy it is, and tells its changes through valueChanged().
void readAsValue(QLabel& label);

// Tells a screen reader that the value of `label` has changed.
void valueChanged(QLabel& label);

} // namespace tumblet::ui
