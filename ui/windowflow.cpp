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
    auto* window = new StartWindow(*this, state_, random_);
    window->Form_Load();
    place(*window);
    window->show();
    window->activateWindow();
    start_ = window;
    return *window;
}

GameWindow& WindowFlow::openGameWindow() {
    auto* window = new GameWindow(*this, state_, random_);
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

void WindowFlow::endProgram() {
    QCoreApplication::exit(0);
}

// Remembers the window and centres its client area on the screen's free area.
void WindowFlow::place(QWidget& window) {
    std::erase_if(windows_, [](const QPointer<QWidget>& w) { return w.isNull(); });
    // The style keeps pictures of buttons and icons keyed to the palettes and icons of the
    // windows they were drawn for; the windows are built anew at every opening, so those of the
    // windows before are of no use and would only pile up.
    QPixmapCache::clear();
    windows_.emplace_back(&window);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect client(QPoint(), window.size());
        client.moveCenter(screen->availableGeometry().center());
        window.setGeometry(client);
    }
}

} // namespace tumblet::ui
