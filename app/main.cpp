// SPDX-License-Identifier: GPL-3.0-or-later
#include "display_check.h"
#include "fonts.h"
#include "module1.h"
#include "platform_choice.h"
#include "random.h"
#include "termination.h"
#include "windowflow.h"

#include <QApplication>

#include <cstdio>
#include <memory>

namespace {

// The windows, the game state and the random numbers, for the whole event loop.
int play() {
    tumblet::Module1 state;
    tumblet::Random random;
    tumblet::ui::WindowFlow flow(state, random);
    flow.openStartWindow();
    const int status = QApplication::exec();
    tumblet::app::boundTeardown(status);
    return status;
}

} // namespace

int main(int argc, char* argv[]) {
    tumblet::app::choosePlatform(argc, argv);
    tumblet::app::DisplayCheck display(argc, argv);
    if (!display.problem().empty()) {
        std::fprintf(stderr, "%s\n", display.problem().c_str());
        return 1;
    }
    auto app = std::make_unique<QApplication>(argc, argv);
    display.release();
    QGuiApplication::setDesktopFileName(QStringLiteral("tumblet"));
    tumblet::ui::substituteMissingFonts();
    tumblet::app::quitOnTerminationSignals();

    const int status = play();
    app.reset();
    tumblet::app::teardownFinished();
    return status;
}
