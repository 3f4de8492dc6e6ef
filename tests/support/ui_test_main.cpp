// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
// The widget tests run on Qt's offscreen platform, no display needed, unless the test names
// another in TUMBLET_TEST_PLATFORM: under Wine, which passes no QT_ variable on to a Windows
// program, they run on Qt's Windows platform, whose fonts are Windows' own.
#include "fonts.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char* argv[]) {
    const QByteArray platform = qgetenv("TUMBLET_TEST_PLATFORM");
    qputenv("QT_QPA_PLATFORM", platform.isEmpty() ? QByteArray("offscreen") : platform);
    QApplication app(argc, argv);
    tumblet::ui::substituteMissingFonts();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
