// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowflow.h"

#include "gamewindow.h"
#include "startwindow.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPixmapCache>
#include <QScreen>

#include <algorithm>

namespace tumblet::ui {

WindowFlow::~WindowFlow() {
    for (const QPointer<QWidget>& window : windows_)
        delete window.data();
}

StartWindow& WindowFlow::openStartWindow() {
    auto* window = new StartWindow(state_, random_);
    keep(*window);
    QObject::connect(window, &StartWindow::playRequested, window,
                     [this, window] { play(*window); });
    QObject::connect(window, &StartWindow::quitRequested, window, [this] { endProgram(); });
    window->Form_Load();
    place(*window);
    window->show();
    window->activateWindow();
    start_ = window;
    return *window;
}

GameWindow& WindowFlow::openGameWindow() {
    auto* window = new GameWindow(state_, random_);
    keep(*window);
    // Queued: the rules ask for the close inside a handler, and the window goes once it returns.
    QObject::connect(window, &GameWindow::closeRequested, window, &QWidget::close,
                     Qt::QueuedConnection);
    QObject::connect(window, &GameWindow::startWindowRequested, window,
                     [this] { openStartWindow(); });
    window->Form_Load();
    place(*window);
    window->show();
    window->takeFocus();
    game_ = window;
    return *window;
}

StartWindow* WindowFlow::startWindow() const {
    return start_;
}
GameWindow* WindowFlow::gameWindow() const {
    return game_;
}

// The game window shows before the start window closes, so the program never runs out of
// windows.
void WindowFlow::play(StartWindow& start) {
    openGameWindow();
    start.close();
}

void WindowFlow::endProgram() {
    QCoreApplication::exit(0);
}

// Has the window deleted once it closes, and remembers it until then, so that none outlives
// the flow.
void WindowFlow::keep(QWidget& window) {
    std::erase_if(windows_, [](const QPointer<QWidget>& w) { return w.isNull(); });
    window.setAttribute(Qt::WA_DeleteOnClose);
    windows_.emplace_back(&window);
}

// Centres the window's client area on the screen's free area, with the style's pictures of the
// windows before dropped.
void WindowFlow::place(QWidget& window) {
    // The style keeps pictures of buttons and icons keyed to the palettes and icons of the
    // windows they were drawn for; the windows are built anew at every opening, so those of the
    // windows before are of no use and would only pile up.
    QPixmapCache::clear();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect client(QPoint(), window.size());
        client.moveCenter(screen->availableGeometry().center());
        window.setGeometry(client);
    }
}

} // namespace tumblet::ui
