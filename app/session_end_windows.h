// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractNativeEventFilter>

#include <functional>

namespace tumblet::app {

// Windows' signing out and shutting down, seen through Qt. Windows asks every program first
// (WM_QUERYENDSESSION): Qt asks the program to save its work (commitDataRequest), and the game,
// which has nothing to save, agrees. Then Windows tells each program whether the session ends
// (WM_ENDSESSION); where it does, Qt says the program is about to quit (aboutToQuit, once),
// and `end` runs there, once, after every other receiver of the signal. `end` must end the
// process: Windows may end it at any time once the message is answered, and Qt's own quit,
// which follows, would close the windows from inside the loop of a box open in one of the
// game's handlers (main_windows.cpp says how the game ends).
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
