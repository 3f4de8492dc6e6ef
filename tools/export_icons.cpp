// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the game's icon as PNGs of the given sizes and as SVG, for the desktop to use.
#include "icon.h"

#include <QFile>
#include <QTextStream>

#include <cstdio>
#include <string>

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR SIZE...\n", argv[0]);
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    for (int n = 2; n < argc; ++n) {
        const int size = std::stoi(argv[n]);
        const QString path = QStringLiteral("%1/tumblet-%2.png").arg(dir).arg(size);
        if (!tumblet::ui::iconImage(size).save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    QFile svg(dir + QStringLiteral("/tumblet.svg"));
    if (!svg.open(QIODevice::WriteOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(svg.fileName()));
        return 1;
    }
    QTextStream(&svg) << tumblet::ui::iconSvg();
    return 0;
}
