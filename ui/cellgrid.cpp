#include "cellgrid.h"

#include <QPaintEvent>
#include <QPainter>

namespace tumblet::ui {

namespace {

QColor toQColor(Colour c) {
    return QColor(redOf(c), greenOf(c), blueOf(c));
}

QRect boundingRect(const std::vector<QRect>& rects) {
    QRect bounds;
    for (const QRect& r : rects)
        bounds |= r;
    return bounds;
}

} // namespace

CellGrid::CellGrid(const std::vector<QRect>& cells, QWidget* parent) : QWidget(parent) {
    const QRect bounds = boundingRect(cells);
    setGeometry(bounds);
    cells_.reserve(cells.size());
    for (const QRect& r : cells)
        cells_.push_back({r.translated(-bounds.topLeft())});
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
    repaintCell(index);
}

// Cells are painted in index order; where they overlap by their border line, the later one's
// border shows.
void CellGrid::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect exposed = event->rect();
    for (const Cell& cell : cells_) {
        if (!cell.rect.intersects(exposed))
            continue;
        if (cell.solid) {
            painter.fillRect(cell.rect, toQColor(cell.border));
            painter.fillRect(cell.rect.adjusted(1, 1, -1, -1), toQColor(cell.fill));
        } else {
            painter.setPen(toQColor(cell.border));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(cell.rect.adjusted(0, 0, -1, -1));
        }
    }
}

} // namespace tumblet::ui
