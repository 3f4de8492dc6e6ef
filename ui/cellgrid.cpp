// SPDX-License-Identifier: GPL-3.0-or-later
#include "cellgrid.h"

#include <QPaintEvent>
#include <QPainter>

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

CellGrid::CellGrid(const std::vector<QRect>& cells, QWidget* parent)
    : QWidget(parent), image_(boundingRect(cells).size(), QImage::Format_ARGB32_Premultiplied) {
    const QRect bounds = boundingRect(cells);
    setGeometry(bounds);
    cells_.reserve(cells.size());
    for (const QRect& r : cells)
        cells_.push_back({r.translated(-bounds.topLeft())});
    image_.fill(Qt::transparent);
    setFocusPolicy(Qt::NoFocus);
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

// Draws the cells that reach into `area` into the grid's picture, in index order: where cells
// overlap by their border line, the later one's border shows. A cell that is not solid shows
// only its border.
void CellGrid::draw(const QRect& area) {
    for (const Cell& cell : cells_) {
        const QRect r = cell.rect & area;
        if (r.isEmpty())
            continue;
        const QRect inside = cell.rect.adjusted(1, 1, -1, -1);
        const QRgb border = toRgb(cell.border);
        fill(image_, r & QRect(cell.rect.left(), cell.rect.top(), cell.rect.width(), 1), border);
        fill(image_, r & QRect(cell.rect.left(), cell.rect.bottom(), cell.rect.width(), 1), border);
        fill(image_, r & QRect(cell.rect.left(), cell.rect.top(), 1, cell.rect.height()), border);
        fill(image_, r & QRect(cell.rect.right(), cell.rect.top(), 1, cell.rect.height()), border);
        if (cell.solid)
            fill(image_, r & inside, toRgb(cell.fill));
    }
}

void CellGrid::repaintCell(int index) {
    const QRect rect = cells_.at(index).rect;
    draw(rect);
    update(rect);
}

// The picture is kept up to date as cells change; a paint only copies what is exposed.
void CellGrid::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    for (const QRect& r : event->region())
        painter.drawImage(r, image_, r);
}

} // namespace tumblet::ui
