// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "fallgrid.h"
#include "forms.h"
#include "module1.h"
#include "random.h"

#include <QWidget>

class QLabel;
class QTimer;

namespace tumblet::ui {

class CellGrid;

// The game window `Fallgrid`: the field between its walls, the framed preview and score, the
// title and the instructions, and the gravity timer `Timer1`. Its Load, Timer and KeyDown
// events run the game's handlers. Its widgets are its own: the rules reach them through Forms
// only, the tests by the names of its controls ("Shape1", "Shape3", "Label3", "Timer1"). It
// opens and closes no window itself: what the rules ask of the windows, it tells whoever
// opened it.
class GameWindow : public QWidget {
    Q_OBJECT

public:
    GameWindow(Module1& state, Random& random);

    // The Load event: the new game. Runs before the window shows.
    void Form_Load();
    void takeFocus();

signals:
    // The rules close this window. They ask from inside a handler, so the window is to close
    // once the handler has returned; until then no tick or key reaches the game.
    void closeRequested();
    // The rules open a fresh start window.
    void startWindowRequested();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The runtime operations the rules call, carried out on this window's widgets.
    class QtForms final : public Forms {
    public:
        explicit QtForms(GameWindow& window) : window_(window) {}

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
    };

    void buildLabels();
    void buildGrids();
    void Timer1_Timer();
    void Form_KeyDown(const QKeyEvent& key);
    // Runs one handler of the game; a second one never starts inside it.
    template <typename Handler> void run(Handler handler);
    void setScoreCaption(const QString& text);
    // What a screen reader finds in the window when it asks, from the state as it is now.
    void describeForScreenReaders();
    QString scoreDescription() const;
    QString fieldDescription() const;
    QString previewDescription() const;
    // A modal box with an OK button only. The game holds still while it is open: no tick runs
    // in the box's event loop, and keys go to the box.
    void showModalBox(const QString& text);
    // Stops the game and asks for the close.
    void requestClose();

    CellGrid* board_ = nullptr;
    CellGrid* preview_ = nullptr;
    QLabel* score_ = nullptr;
    QTimer* timer_ = nullptr;
    const Module1& state_;
    QtForms forms_;
    Fallgrid procedures_;
    bool inHandler_ = false;
    bool closing_ = false;
    bool boxOpen_ = false;
    // The score captions the rules have set in the handler running: the first scores the
    // landing, each after it a row cleared.
    int scoresInHandler_ = 0;
};

} // namespace tumblet::ui
