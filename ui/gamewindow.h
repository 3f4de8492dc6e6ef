// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "fallgrid.h"
#include "module1.h"
#include "qtforms.h"
#include "random.h"

#include <QWidget>

class QLabel;
class QTimer;

namespace tumblet::ui {

class CellGrid;
class WindowFlow;

// The game window `Fallgrid`: the field between its walls, the framed preview and score, the
// title and the instructions, and the gravity timer `Timer1`. Its Load, Timer and KeyDown
// events run the game's handlers; it is built anew for every game and deletes itself when it
// closes.
class GameWindow : public QWidget {
    Q_OBJECT

public:
    GameWindow(WindowFlow& flow, Module1& state, Random& random);

    // The Load event: the new game. Runs before the window shows.
    void Form_Load();

    CellGrid& board() { return *board_; }
    CellGrid& preview() { return *preview_; }
    QTimer& timer() { return *timer_; }
    const QTimer& timer() const { return *timer_; }

    void setScoreCaption(const QString& text);
    void takeFocus();
    // A modal box with an OK button only. The game holds still while it is open: no tick runs
    // in the box's event loop, and keys go to the box.
    void showModalBox(const QString& text);
    // Closes the window once the running handler has returned; until then no tick or key
    // reaches the game.
    void closeAfterHandler();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildLabels();
    void buildGrids();
    void Timer1_Timer();
    void Form_KeyDown(const QKeyEvent& key);
    // Runs one handler of the game; a second one never starts inside it.
    template <typename Handler> void run(Handler handler);

    CellGrid* board_ = nullptr;
    CellGrid* preview_ = nullptr;
    QLabel* score_ = nullptr;
    QTimer* timer_ = nullptr;
    QtForms forms_;
    Fallgrid procedures_;
    bool inHandler_ = false;
    bool closing_ = false;
    bool boxOpen_ = false;
};

} // namespace tumblet::ui
