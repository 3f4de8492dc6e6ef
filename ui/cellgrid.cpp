// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cellgrid.h"

#include <QPaintEvent>
#include <QPainter>
#include <QtMath>

#include <algorithm>

namespace tumblet::ui {

namespace {

QRect boundingRect(const std::vector<QRect>& rects) {
    QRect bounds;
    for (const QRect& r : rects)
        bounds |= r;
    return bounds;
}

QRgb toRgb(Colour c) {
    return qRgb(redOf(c), greenOf(c), blueOf(c));
}

// Sets every pixel of `area` that lies inside the image.
void fill(QImage& image, QRect area, QRgb pixel) {
    area &= image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill(line + area.left(), line + area.right() + 1, pixel);
    }
}

} // namespace

CellGrid::CellGrid(const std::vector<QRect>& cells, QWidget* parent) : QWidget(parent) {
    const QRect bounds = boundingRect(cells);
    setGeometry(bounds);
    cells_.reserve(cells.size());
    for (const QRect& r : cells)
        cells_.push_back({r.translated(-bounds.topLeft())});
    setFocusPolicy(Qt::NoFocus);
    drawAtScale(1);
}

void CellGrid::setFillColor(int index, Colour colour) {
    Cell& cell = cells_.at(index);
    if (cell.fill == colour)
        return;
    cell.fill = colour;
    if (cell.solid)
        repaintCell(index);
}

void CellGrid::setBorderColor(int index, Colour colour) {
    Cell& cell = cells_.at(index);
    if (cell.border == colour)
        return;
    cell.border = colour;
    repaintCell(index);
}

void CellGrid::setFillSolid(int index) {
    Cell& cell = cells_.at(index);
    if (cell.solid)
        return;
    cell.solid = true;
    // Solid cells tile the whole grid: once all are solid, what lies beneath never shows, and
    // a repainted cell need not repaint the window under it.
    if (++solidCells_ == cellCount())
        setAttribute(Qt::WA_OpaquePaintEvent);
    repaintCell(index);
}

// The device pixels of a rectangle of the widget: each edge rounds to the nearest pixel, so
// cells laid out at a pitch that the scale turns into whole pixels all come out alike.
QRect CellGrid::onDevice(const QRect& r) const {
    const auto device = [this](int logical) { return qRound(logical * scale_); };
    return QRect(QPoint(device(r.left()), device(r.top())),
                 QPoint(device(r.left() + r.width()) - 1, device(r.top() + r.height()) - 1));
}

// The picture is kept in the screen's own pixels, so that a desktop's scale of 1.5 or 2 shows
// every cell in whole pixels of one size, rather than stretching a picture drawn at 1.
void CellGrid::drawAtScale(qreal scale) {
    scale_ = scale;
    image_ = QImage(qCeil(width() * scale), qCeil(height() * scale),
                    QImage::Format_ARGB32_Premultiplied);
    image_.setDevicePixelRatio(scale);
    image_.fill(Qt::transparent);
    draw(rect());
}

// Draws the cells that reach into `area` into the grid's picture, in index order: where cells
// overlap by their border line, the later one's border shows. A cell that is not solid shows
// only its border, a line as many pixels thick as the scale rounds to.
void CellGrid::draw(const QRect& area) {
    const QRect clip = onDevice(area);
    const int line = std::max(1, qRound(scale_));
    for (const Cell& cell : cells_) {
        if (!cell.rect.intersects(area))
            continue;
        const QRect c = onDevice(cell.rect);
        const QRgb border = toRgb(cell.border);
        fill(image_, clip & QRect(c.left(), c.top(), c.width(), line), border);
        fill(image_, clip & QRect(c.left(), c.bottom() - line + 1, c.width(), line), border);
        fill(image_, clip & QRect(c.left(), c.top(), line, c.height()), border);
        fill(image_, clip & QRect(c.right() - line + 1, c.top(), line, c.height()), border);
        if (cell.solid)
            fill(image_, clip & c.adjusted(line, line, -line, -line), toRgb(cell.fill));
    }
}

void CellGrid::repaintCell(int index) {
    const QRect rect = cells_.at(index).rect;
    draw(rect);
    update(rect);
}

// The picture is kept up to date as cells change; a paint copies it, pixel for pixel, where
// it is exposed, in whole pixels of the picture. The scale is the painter's: that of the
// screen, or of a picture the widget is rendered into.
void CellGrid::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const qreal scale = painter.deviceTransform().m11();
    if (!qFuzzyCompare(scale, scale_))
        drawAtScale(scale);
    for (const QRect& r : event->region()) {
        const QRect pixels = onDevice(r) & image_.rect();
        painter.drawImage(
            QRectF(QPointF(pixels.topLeft()) / scale_, QSizeF(pixels.size()) / scale_), image_,
            pixels);
    }
}

} // namespace tumblet::ui
