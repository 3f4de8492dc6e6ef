// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the game's icon as PNGs of the given sizes and as SVG, for the desktop to use, and as
// one Windows icon file of all those sizes, for the Windows program's resources.
#include "icon.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QTextStream>

#include <cstdio>
#include <string>
#include <vector>

namespace {

QByteArray pngOf(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// An icon file: its header, a directory entry per size, then each size's picture as a PNG,
// which Windows reads in icon files at every size.
bool writeIco(const QString& path, const std::vector<int>& sizes) {
    std::vector<QByteArray> pictures;
    pictures.reserve(sizes.size());
    for (int size : sizes)
        pictures.push_back(pngOf(tumblet::ui::iconImage(size)));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    const auto count = static_cast<quint16>(sizes.size());
    out << quint16(0) << quint16(1) << count; // reserved, type 1 (icon), count
    quint32 offset = 6 + 16 * count;
    for (std::size_t n = 0; n < sizes.size(); ++n) {
        const int size = sizes[n];
        const auto side = static_cast<quint8>(size >= 256 ? 0 : size); // 0 stands for 256
        out << side << side << quint8(0) << quint8(0) // width, height, no palette, reserved
            << quint16(1) << quint16(32)              // planes, bits per pixel
            << quint32(pictures[n].size()) << offset;
        offset += static_cast<quint32>(pictures[n].size());
    }
    for (const QByteArray& picture : pictures)
        out.writeRawData(picture.constData(), static_cast<int>(picture.size()));
    return out.status() == QDataStream::Ok && file.flush();
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR SIZE...\n", argv[0]);
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    std::vector<int> sizes;
    for (int n = 2; n < argc; ++n) {
        const int size = std::stoi(argv[n]);
        sizes.push_back(size);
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
    const QString ico = dir + QStringLiteral("/tumblet.ico");
    if (!writeIco(ico, sizes)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(ico));
        return 1;
    }
    return 0;
}
