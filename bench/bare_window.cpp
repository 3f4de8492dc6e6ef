// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for bench/startup.sh: the least a Qt Widgets program does to open one empty
// window of the start window's size (4215 x 3825 twips, 281 x 255 pixels).
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.setFixedSize(281, 255);
    window.show();
    return QApplication::exec();
}
