// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "fallgrid2.h"

#include <QDialog>

class QPushButton;
class QRadioButton;

namespace tumblet::ui {

// The start window `Fallgrid2`: the difficulty and the buttons "Play" and "&Quit". A dialog
// only so that "Play" can be the default button; it is an ordinary window, never modal. It
// opens and closes no window itself: its buttons tell whoever opened it what the player asked.
class StartWindow : public QDialog {
    Q_OBJECT

public:
    StartWindow(Module1& state, Random& random);

    // The Load event: seeds the random numbers from the time of day.
    void Form_Load();
    // "Play": stores the chosen tick interval, then asks for the game.
    void Command1_Click();
    // "&Quit": asks for the end of the program.
    void Command2_Click();

signals:
    // The game's tick interval is stored; the game window is to open and this one to close.
    void playRequested();
    void quitRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildDifficulty();

    Fallgrid2 procedures_;
    QRadioButton* options_[Difficulties] = {};
    QPushButton* play_ = nullptr;
    QPushButton* quit_ = nullptr;
};

} // namespace tumblet::ui
