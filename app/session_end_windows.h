// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractNativeEventFilter>

#include <functional>

namespace tumblet::app {

// Windows' signing out and shutting down. Windows asks every program first
// (WM_QUERYENDSESSION): the game has nothing to save and always agrees. Then it tells each
// program that the session ends (WM_ENDSESSION) and ends the process as soon as the message is
// answered, whatever the program was doing; so the game ends there and then, a box open or not:
// `end` runs, and the process ends with status 0 before the answer.
class SessionEnd : public QAbstractNativeEventFilter {
public:
    explicit SessionEnd(std::function<void()> end);
    ~SessionEnd() override;
    SessionEnd(const SessionEnd&) = delete;
    SessionEnd& operator=(const SessionEnd&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    std::function<void()> end_;
    bool ended_ = false;
};

} // namespace tumblet::app
