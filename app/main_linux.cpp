// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line.h"
#include "display_check_linux.h"
#include "display_environment_linux.h"
#include "fonts.h"
#include "game.h"
#include "locale_posix.h"
#include "platform_choice_linux.h"
#include "termination_posix.h"
#include "translations.h"

#include <QApplication>
#include <QLoggingCategory>

#include <cstdio>
#include <memory>

int main(int argc, char* argv[]) {
    using namespace tumblet::app;
    // Answered before anything looks for a display.
    const Request request = requestOf(argc, argv);
    if (request != Request::Play)
        return printAnswer(request, stdout);
    catchTerminationSignals();
    const DisplayEnvironment displays =
        choosePlatform(readDisplayEnvironment(argc, argv), runningQt());
    DisplayCheck display(displays);
    if (!display.problem().empty()) {
        std::fprintf(stderr, "%s\n", display.problem().c_str());
        return 1;
    }
    chooseUtf8CharacterType();
    auto app = std::make_unique<QApplication>(argc, argv);
    display.release();
    QGuiApplication::setDesktopFileName(QStringLiteral(TUMBLET_APP_ID));
    // GNOME's compositor tells Qt 6.8 that the keyboard's text input left a window once the
    // window is gone, and Qt warns of it on every start window closed; nothing is amiss. A
    // player's QT_LOGGING_RULES still decides over this rule.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.qpa.wayland.textinput.warning=false"));
    tumblet::ui::substituteMissingFonts();
    tumblet::ui::installTranslations();
    quitOnTerminationSignals();

    auto game = std::make_unique<Game>();
    game->flow.openStartWindow();
    const int status = QApplication::exec();
    {
        const TeardownBound bound(status);
        game.reset();
        app.reset();
    }
    return status;
}
