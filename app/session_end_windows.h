// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractNativeEventFilter>

#include <functional>

namespace tumblet::app {

// Windows' signing out and shutting down, seen through Qt. Windows asks every program first
// (WM_QUERYENDSESSION): Qt asks the program to save its work (commitDataRequest), and the game,
// which has nothing to save, agrees. Then Windows tells each program that the session ends
// (WM_ENDSESSION), and Qt says the program is about to quit (aboutToQuit, once). There the game
// ends, a box open or not: `end` runs, and the process ends with status 0.
//
// Why it ends so. Windows may end the process at any time once WM_ENDSESSION is answered, so
// the game may not wait for its event loop to come round again; and Qt's own quit, which
// follows aboutToQuit, would close the windows from inside the loop of a box open in one of
// the game's handlers, which would then run on. Returning from main, or ExitProcess, would run
// every library's detach with the application and its windows alive. So the process ends at
// once, as the POSIX side's _exit does, with TerminateProcess: the session is ending, and
// Windows takes the windows down with the process.
class SessionEnd : public QAbstractNativeEventFilter {
public:
    explicit SessionEnd(std::function<void()> end);
    ~SessionEnd() override;
    SessionEnd(const SessionEnd&) = delete;
    SessionEnd& operator=(const SessionEnd&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    std::function<void()> end_;
    bool ending_ = false;
};

} // namespace tumblet::app
