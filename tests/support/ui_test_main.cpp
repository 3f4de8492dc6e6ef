// SPDX-License-Identifier: GPL-3.0-or-later
// The widget tests run on Qt's offscreen platform: no display needed.
#include "fonts.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tumblet::ui::substituteMissingFonts();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
