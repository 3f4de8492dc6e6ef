// SPDX-License-Identifier: GPL-3.0-or-later
#include "session_end_windows.h"

#include <QCoreApplication>

#include <windows.h>

#include <utility>

namespace tumblet::app {

SessionEnd::SessionEnd(std::function<void()> end) : end_(std::move(end)) {
    QCoreApplication::instance()->installNativeEventFilter(this);
}

SessionEnd::~SessionEnd() {
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool SessionEnd::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) {
    if (eventType != "windows_generic_MSG")
        return false;
    const MSG& msg = *static_cast<const MSG*>(message);
    switch (msg.message) {
    case WM_QUERYENDSESSION:
        *result = TRUE;
        return true;
    case WM_ENDSESSION:
        // Every top-level window gets the message, Qt's hidden ones too: end once.
        if (msg.wParam != FALSE && !ended_) {
            ended_ = true;
            end_();
            // The event loop would not get to run again.
            ExitProcess(0);
        }
        *result = 0;
        return true;
    default:
        return false;
    }
}

} // namespace tumblet::app
