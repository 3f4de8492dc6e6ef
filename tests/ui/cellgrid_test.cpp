// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
// The cell grid: colours read back exactly, and a change repaints only its own cell.
#include "cellgrid.h"
#include "colour.h"
#include "palette.h"

#include <QApplication>
#include <QPaintEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace tumblet::testing {
namespace {

// Records the area of every paint event of the widget it watches.
class PaintLog : public QObject {
public:
    QRegion painted;
    int events = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(event)->region();
            ++events;
        }
        return false;
    }
};

// A 3 x 2 grid of 17-pixel cells at a 16-pixel pitch, all solid white, shown and painted.
class CellGridTest : public ::testing::Test {
protected:
    QWidget window;
    std::unique_ptr<ui::CellGrid> grid;
    PaintLog log;

    void SetUp() override {
        std::vector<QRect> cells;
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 3; ++column)
                cells.emplace_back(10 + 16 * column, 20 + 16 * row, 17, 17);
        grid = std::make_unique<ui::CellGrid>(cells, &window);
        for (int n = 0; n < grid->cellCount(); ++n) {
            grid->setBorderColor(n, White);
            grid->setFillSolid(n);
            grid->setFillColor(n, White);
        }
        window.resize(100, 80);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::processEvents();
        grid->installEventFilter(&log);
    }

    void TearDown() override { grid.reset(); }

    QColor shown(QPoint atInGrid) { return grid->grab().toImage().pixelColor(atInGrid); }
};

TEST_F(CellGridTest, CoversTheCellsBoundingRectangle) {
    EXPECT_EQ(grid->geometry(), QRect(10, 20, 49, 33));
    EXPECT_EQ(grid->cellRect(0), QRect(0, 0, 17, 17));
    EXPECT_EQ(grid->cellRect(5), QRect(32, 16, 17, 17));
}

TEST_F(CellGridTest, FillReadsBackExactlyAsSet) {
    for (Colour c : {rgb(1, 2, 3), rgb(255, 0, 128), rgb(0, 0, 0), rgb(255, 255, 254)}) {
        grid->setFillColor(4, c);
        EXPECT_EQ(grid->fillColor(4), c);
    }
}

TEST_F(CellGridTest, AChangeRepaintsOnlyItsCell) {
    grid->setFillColor(4, rgb(255, 0, 0));
    QApplication::processEvents();
    EXPECT_GE(log.events, 1);
    EXPECT_EQ(log.painted, QRegion(grid->cellRect(4)));
}

TEST_F(CellGridTest, SettingTheSameColourRepaintsNothing) {
    grid->setFillColor(2, White);
    grid->setBorderColor(2, White);
    grid->setFillSolid(2);
    QApplication::processEvents();
    EXPECT_EQ(log.events, 0);
}

TEST_F(CellGridTest, ACellShowsItsFillInsideItsBorder) {
    grid->setBorderColor(4, rgb(0, 0, 255));
    grid->setFillColor(4, rgb(255, 0, 0));
    const QRect cell = grid->cellRect(4);
    EXPECT_EQ(shown(cell.center()), QColor(255, 0, 0));
    EXPECT_EQ(shown(cell.topLeft() + QPoint(1, 1)), QColor(255, 0, 0));
    EXPECT_EQ(shown(cell.topLeft() + QPoint(8, 0)), QColor(0, 0, 255));
    EXPECT_EQ(shown(cell.bottomRight() - QPoint(8, 0)), QColor(0, 0, 255));
}

TEST_F(CellGridTest, NeighboursShareTheirBorderLine) {
    grid->setBorderColor(0, rgb(0, 0, 255));
    grid->setFillColor(0, rgb(255, 0, 0));
    grid->setFillColor(1, rgb(0, 255, 0));
    // Column 16 is cell 0's right border and cell 1's left border; the later cell's shows.
    EXPECT_EQ(shown({15, 8}), QColor(255, 0, 0));
    EXPECT_EQ(shown({16, 8}), QColor(255, 255, 255));
    EXPECT_EQ(shown({17, 8}), QColor(0, 255, 0));
}

TEST(CellGridBeforeSolid, AFillShowsOnlyOnceItIsSolid) {
    QWidget window;
    QPalette colours = window.palette();
    colours.setColor(QPalette::Window, ui::palette::Background);
    window.setPalette(colours);
    window.setAutoFillBackground(true);
    window.resize(40, 40);
    ui::CellGrid grid({QRect(5, 5, 17, 17)}, &window);
    grid.setBorderColor(0, White);
    grid.setFillColor(0, rgb(255, 0, 0));
    EXPECT_EQ(window.grab().toImage().pixelColor(13, 13), ui::palette::Background);
    EXPECT_EQ(window.grab().toImage().pixelColor(5, 13), QColor(255, 255, 255));
    grid.setFillSolid(0);
    EXPECT_EQ(window.grab().toImage().pixelColor(13, 13), QColor(255, 0, 0));
}

} // namespace
} // namespace tumblet::testing
