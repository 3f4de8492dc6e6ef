// SPDX-License-Identifier: GPL-3.0-or-later
// The game on Windows: a GUI program, its windows on Qt's Windows platform, and its end when
// Windows signs out or shuts down.
#include "fonts.h"
#include "game.h"
#include "session_end_windows.h"
#include "translations.h"

#include <QApplication>

#include <memory>

int main(int argc, char* argv[]) {
    using namespace tumblet::app;
    QApplication app(argc, argv);
    tumblet::ui::substituteMissingFonts();
    tumblet::ui::installTranslations();

    auto game = std::make_unique<Game>();
    // The session's end ends the program with status 0, a box open or not; its windows go first.
    // Nothing is taken down: a box's loop may be running inside a handler of a window.
    const SessionEnd sessionEnd([] {
        for (QWidget* window : QApplication::topLevelWidgets())
            window->hide();
    });
    game->flow.openStartWindow();
    const int status = QApplication::exec();
    game.reset();
    return status;
}
