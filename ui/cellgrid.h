// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "colour.h"

#include <QImage>
#include <QRect>
#include <QWidget>

#include <vector>

namespace tumblet::ui {

// A grid of square cells, each with a one-pixel border and a fill, painted by this one widget.
// It keeps every cell's colours as the game set them, so a fill reads back exactly, draws a
// changed cell into its picture and repaints only that cell's rectangle.
class CellGrid : public QWidget {
    Q_OBJECT

public:
    // `cells` are the cells' rectangles in the parent's coordinates, in index order; the
    // widget covers their bounding rectangle.
    CellGrid(const std::vector<QRect>& cells, QWidget* parent);

    int cellCount() const { return static_cast<int>(cells_.size()); }
    // The rectangle of a cell in this widget's coordinates.
    QRect cellRect(int index) const { return cells_.at(index).rect; }

    void setFillColor(int index, Colour colour);
    Colour fillColor(int index) const { return cells_.at(index).fill; }
    void setBorderColor(int index, Colour colour);
    Colour borderColor(int index) const { return cells_.at(index).border; }
    // Until a cell's fill is solid only its border shows.
    void setFillSolid(int index);
    bool isFillSolid(int index) const { return cells_.at(index).solid; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Cell {
        QRect rect;
        Colour fill = 0;
        Colour border = 0;
        bool solid = false;
    };

    QRect onDevice(const QRect& r) const;
    void drawAtScale(qreal scale);
    void draw(const QRect& area);
    void repaintCell(int index);

    std::vector<Cell> cells_;
    QImage image_; // the grid as drawn in device pixels, kept up to date cell by cell
    qreal scale_ = 1;
    int solidCells_ = 0;
};

} // namespace tumblet::ui
