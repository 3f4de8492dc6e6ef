// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractNativeEventFilter>

#include <functional>

namespace tumblet::app {

// Windows' signing out and shutting down. Windows asks every program first
// (WM_QUERYENDSESSION): the game has nothing to save and always agrees. Then it tells each
// program that the session ends (WM_ENDSESSION) and may end the process as soon as the message
// is answered; the game ends there, a box open or not, through `end`.
class SessionEnd : public QAbstractNativeEventFilter {
public:
    explicit SessionEnd(std::function<void()> end);
    ~SessionEnd() override;
    SessionEnd(const SessionEnd&) = delete;
    SessionEnd& operator=(const SessionEnd&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message,
                           qintptr* result) override;

private:
    std::function<void()> end_;
    bool ended_ = false;
};

} // namespace tumblet::app
