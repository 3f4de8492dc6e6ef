// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "fallgrid2.h"

#include <QDialog>

class QPushButton;
class QRadioButton;

namespace tumblet::ui {

class WindowFlow;

// The start window `Fallgrid2`: the difficulty and the buttons "Play" and "&Quit". A dialog
// only so that "Play" can be the default button; it is an ordinary window, never modal, built
// anew at every opening and deleted when it closes.
class StartWindow : public QDialog {
    Q_OBJECT

public:
    StartWindow(WindowFlow& flow, Module1& state, Random& random);

    // The Load event: seeds the random numbers from the time of day.
    void Form_Load();
    // "Play": stores the chosen tick interval, opens the game window and closes this one.
    void Command1_Click();
    // "&Quit": ends the program.
    void Command2_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildDifficulty();

    WindowFlow& flow_;
    Fallgrid2 procedures_;
    QRadioButton* options_[Difficulties] = {};
    QPushButton* play_ = nullptr;
    QPushButton* quit_ = nullptr;
};

} // namespace tumblet::ui
