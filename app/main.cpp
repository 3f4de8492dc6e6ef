// SPDX-License-Identifier: GPL-3.0-or-later
#include "display_check.h"
#include "fonts.h"
#include "module1.h"
#include "random.h"
#include "termination.h"
#include "windowflow.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
    tumblet::app::DisplayCheck display(argc, argv);
    if (!display.problem().empty()) {
        std::fprintf(stderr, "%s\n", display.problem().c_str());
        return 1;
    }
    QApplication app(argc, argv);
    display.release();
    QGuiApplication::setDesktopFileName(QStringLiteral(TUMBLET_APP_ID));
    tumblet::ui::substituteMissingFonts();
    tumblet::app::quitOnTerminationSignals();

    // The game state and the random numbers live for the whole run; the windows come and go.
    tumblet::Module1 state;
    tumblet::Random random;
    tumblet::ui::WindowFlow flow(state, random);
    flow.openStartWindow();
    return app.exec();
}
