// SPDX-FileCopyrightText: 2027 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
// The end of a Windows session as Windows tells it, to each top-level window of the program:
// Qt sees both messages, so that its commitDataRequest and its aboutToQuit each come once, and
// the game's end runs once, after every other receiver of aboutToQuit; a session that goes on
// ends nothing.
#include "session_end_windows.h"

#include <QApplication>
#include <QSessionManager>
#include <QWidget>

#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

namespace {

struct Seen {
    int commitData = 0;
    int aboutToQuit = 0;
    int ends = 0;
    int aboutToQuitAtTheEnd = -1;
};

// The window's Windows handle, which Qt hands out as a number.
HWND handleOf(const QWidget& window) {
    return reinterpret_cast<HWND>(window.winId()); // NOLINT(performance-no-int-to-ptr)
}

// What Windows sends to each top-level window at a session's end, WM_ENDSESSION saying
// whether the session does end.
void endSession(const std::vector<HWND>& windows, bool ends) {
    for (HWND window : windows)
        EXPECT_EQ(SendMessageW(window, WM_QUERYENDSESSION, 0, 0), TRUE);
    for (HWND window : windows)
        SendMessageW(window, WM_ENDSESSION, ends ? TRUE : FALSE, 0);
}

TEST(SessionEnd, QtAnswersTheSessionAndTheGameEndsOnceAfterIt) {
    Seen seen;
    QWidget shown;
    shown.show();
    QWidget hidden;
    hidden.winId(); // a top-level window that is not shown, as Qt's own are
    const std::vector<HWND> windows = {handleOf(shown), handleOf(hidden)};
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, &shown,
                     [&](QSessionManager&) { ++seen.commitData; });
    const tumblet::app::SessionEnd sessionEnd([&] {
        ++seen.ends;
        seen.aboutToQuitAtTheEnd = seen.aboutToQuit;
    });
    // Connected after the session's end was set up, and still heard before the end.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &shown, [&] { ++seen.aboutToQuit; });

    endSession(windows, false);
    EXPECT_EQ(seen.commitData, 1);
    EXPECT_EQ(seen.aboutToQuit, 0) << "a session that goes on quit the program";
    EXPECT_EQ(seen.ends, 0) << "a session that goes on ended the program";

    endSession(windows, true);
    EXPECT_EQ(seen.commitData, 2);
    EXPECT_EQ(seen.aboutToQuit, 1);
    EXPECT_EQ(seen.ends, 1);
    EXPECT_EQ(seen.aboutToQuitAtTheEnd, 1) << "the end came before aboutToQuit's other receivers";
}

} // namespace
