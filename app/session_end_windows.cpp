// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
#include "session_end_windows.h"

#include <QCoreApplication>
#include <QtGui/qtguiglobal.h>

#include <windows.h>

#include <utility>

// Qt answers the session's messages only where it is built with its session manager.
#if !QT_CONFIG(sessionmanager)
#error "The game ends with the Windows session through Qt's session manager"
#endif

namespace tumblet::app {

SessionEnd::SessionEnd(std::function<void()> end) : end_(std::move(end)) {
    QCoreApplication::instance()->installNativeEventFilter(this);
}

SessionEnd::~SessionEnd() {
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

// Looks on, and leaves every message to Qt.
bool SessionEnd::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "windows_generic_MSG")
        return false;
    const MSG& msg = *static_cast<const MSG*>(message);
    // Every top-level window gets the message, Qt's hidden ones too, and Qt emits aboutToQuit
    // at the first. Connected here, the end comes after every other receiver of the signal.
    if (msg.message == WM_ENDSESSION && msg.wParam != FALSE && !ending_) {
        ending_ = true;
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                         QCoreApplication::instance(), [this] { end_(); });
    }
    return false;
}

} // namespace tumblet::app
