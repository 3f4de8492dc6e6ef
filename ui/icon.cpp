// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
#include "icon.h"

#include <QPainter>
#include <QPixmap>
#include <QTextStream>

#include <cmath>
#include <numbers>

namespace tumblet::ui {

namespace {

// The drawing, on a canvas 32 units square.
constexpr double Canvas = 32.0;

struct Part {
    enum class Kind { Rect, Ellipse, Line };
    Kind kind;
    // Rect and Ellipse: left, top, width, height. Line: from (a, b) to (c, d).
    double a, b, c, d;
    QRgb colour;
    double lineWidth = 0; // lines only
    double radius = 0;    // rounded corners of a rect
};

using K = Part::Kind;

// Spark rays around the fuse's burning end, alternately yellow and orange.
constexpr double SparkX = 23.5, SparkY = 5.5;

std::vector<Part> drawing() {
    std::vector<Part> parts{
        // The body, shaded on the right and lit on the left, with two golden bands.
        {K::Rect, 8.5, 12.5, 14, 18, qRgb(0x70, 0x08, 0x08), 0, 2},
        {K::Rect, 9.5, 13.5, 12, 16, qRgb(0xd8, 0x1e, 0x1e), 0, 1.5},
        {K::Rect, 17.5, 13.5, 4, 16, qRgb(0xa0, 0x12, 0x12), 0, 1},
        {K::Rect, 11, 14, 2, 15, qRgb(0xff, 0x80, 0x70)},
        {K::Rect, 9.5, 16, 12, 2, qRgb(0xf2, 0xc2, 0x30)},
        {K::Rect, 9.5, 25, 12, 2, qRgb(0xf2, 0xc2, 0x30)},
        // The fuse, bending up and to the right.
        {K::Line, 15.5, 12.5, 17, 8.5, qRgb(0x4a, 0x30, 0x18), 1.6},
        {K::Line, 17, 8.5, 21.5, 6.5, qRgb(0x4a, 0x30, 0x18), 1.6},
    };
    for (int ray = 0; ray < 8; ++ray) {
        const double angle = ray * std::numbers::pi / 4 + std::numbers::pi / 8;
        const double inner = 1.8, outer = ray % 2 ? 4.2 : 5.4;
        parts.push_back({K::Line, SparkX + inner * std::cos(angle),
                         SparkY + inner * std::sin(angle), SparkX + outer * std::cos(angle),
                         SparkY + outer * std::sin(angle),
                         ray % 2 ? qRgb(0xff, 0x90, 0x20) : qRgb(0xff, 0xe0, 0x40), 1.3});
    }
    parts.push_back({K::Ellipse, SparkX - 2, SparkY - 2, 4, 4, qRgb(0xff, 0xff, 0xb0)});
    return parts;
}

void paint(QPainter& painter, const Part& part) {
    const QColor colour = QColor::fromRgb(part.colour);
    switch (part.kind) {
    case K::Rect:
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawRoundedRect(QRectF(part.a, part.b, part.c, part.d), part.radius, part.radius);
        break;
    case K::Ellipse:
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(QRectF(part.a, part.b, part.c, part.d));
        break;
    case K::Line:
        painter.setPen(QPen(colour, part.lineWidth, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(part.a, part.b), QPointF(part.c, part.d));
        break;
    }
}

QString svgElement(const Part& part) {
    const QString colour = QColor::fromRgb(part.colour).name();
    switch (part.kind) {
    case K::Rect:
        return QStringLiteral(R"(<rect x="%1" y="%2" width="%3" height="%4" rx="%5" fill="%6"/>)")
            .arg(part.a)
            .arg(part.b)
            .arg(part.c)
            .arg(part.d)
            .arg(part.radius)
            .arg(colour);
    case K::Ellipse:
        return QStringLiteral(R"(<ellipse cx="%1" cy="%2" rx="%3" ry="%4" fill="%5"/>)")
            .arg(part.a + part.c / 2)
            .arg(part.b + part.d / 2)
            .arg(part.c / 2)
            .arg(part.d / 2)
            .arg(colour);
    case K::Line:
        return QStringLiteral(R"(<line x1="%1" y1="%2" x2="%3" y2="%4" stroke="%5" )"
                              R"(stroke-width="%6" stroke-linecap="round"/>)")
            .arg(part.a, 0, 'f', 2)
            .arg(part.b, 0, 'f', 2)
            .arg(part.c, 0, 'f', 2)
            .arg(part.d, 0, 'f', 2)
            .arg(colour)
            .arg(part.lineWidth);
    }
    return {};
}

} // namespace

QImage iconImage(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / Canvas, size / Canvas);
    for (const Part& part : drawing())
        paint(painter, part);
    return image;
}

QString iconSvg() {
    QString svg;
    QTextStream out(&svg);
    out << R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">)"
        << '\n';
    for (const Part& part : drawing())
        out << "  " << svgElement(part) << '\n';
    out << "</svg>\n";
    return svg;
}

QIcon firecrackerIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64})
        icon.addPixmap(QPixmap::fromImage(iconImage(size)));
    return icon;
}

} // namespace tumblet::ui
