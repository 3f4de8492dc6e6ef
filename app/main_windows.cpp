// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
// The game on Windows: a GUI program, its windows on Qt's Windows platform, and its end when
// Windows signs out or shuts down.
#include "command_line.h"
#include "fonts.h"
#include "game.h"
#include "session_end_windows.h"
#include "translations.h"

#include <QApplication>

#include <windows.h>

#include <cstdio>
#include <memory>

namespace {

// A GUI program has no console of its own: the answer to --help or --version goes to the file or
// pipe its standard output was sent to, or else to the console of the program that started it,
// if any. A console's handle passed on is no use to a program not attached to that console.
void answerOnConsole() {
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    const DWORD type =
        out == nullptr || out == INVALID_HANDLE_VALUE ? FILE_TYPE_UNKNOWN : GetFileType(out);
    if (type == FILE_TYPE_DISK || type == FILE_TYPE_PIPE)
        return;
    if (AttachConsole(ATTACH_PARENT_PROCESS) && std::freopen("CONOUT$", "w", stdout) == nullptr)
        FreeConsole();
}

} // namespace

int main(int argc, char* argv[]) {
    using namespace tumblet::app;
    const Request request = requestOf(argc, argv);
    if (request != Request::Play) {
        answerOnConsole();
        return printAnswer(request, stdout);
    }
    QApplication app(argc, argv);
    tumblet::ui::substituteMissingFonts();
    tumblet::ui::installTranslations();

    auto game = std::make_unique<Game>();
    // The end of the Windows session ends the program with status 0, a box open or not, its
    // windows hidden first and nothing taken down. Returning from main, or ExitProcess, would
    // run every library's detach with the application and its windows alive, maybe inside a
    // box's loop; TerminateProcess runs none, as _exit ends the Linux program's teardown, and
    // Windows takes the windows down with the process, as it would at the session's end.
    const SessionEnd sessionEnd([] {
        for (QWidget* window : QApplication::topLevelWidgets())
            window->hide();
        std::fflush(nullptr);
        TerminateProcess(GetCurrentProcess(), 0);
    });
    game->flow.openStartWindow();
    const int status = QApplication::exec();
    game.reset();
    return status;
}
