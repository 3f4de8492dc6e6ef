// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
// What a tick of the real game window repaints, offscreen: exactly the cells whose colour it
// changed. A falling tick repaints at most eight cells, and only a landing that clears rows may
// repaint the whole field.
#include "cellgrid.h"
#include "windows_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace tumblet::testing {
namespace {

// Collects the regions of the paint events a widget receives.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QWidget& widget) { widget.installEventFilter(this); }

    QRegion take() { return std::exchange(painted_, QRegion()); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted_ += static_cast<QPaintEvent*>(event)->region();
        return false;
    }

private:
    QRegion painted_;
};

// The pixels a region covers; the rectangles of a QRegion never overlap.
long area(const QRegion& region) {
    long pixels = 0;
    for (const QRect& r : region)
        pixels += static_cast<long>(r.width()) * r.height();
    return pixels;
}

// The rectangles of a region, for a failure message.
std::string describe(const QRegion& region) {
    std::string text;
    for (const QRect& r : region)
        text += " " + std::to_string(r.width()) + "x" + std::to_string(r.height()) + "+" +
                std::to_string(r.x()) + "+" + std::to_string(r.y());
    return text;
}

std::vector<Colour> fills(const ui::CellGrid& grid) {
    std::vector<Colour> colours;
    for (int index = 0; index < grid.cellCount(); ++index)
        colours.push_back(grid.fillColor(index));
    return colours;
}

// The cells whose fill differs between two looks of a grid, as one region.
QRegion changedCells(const ui::CellGrid& grid, const std::vector<Colour>& before) {
    QRegion changed;
    for (int index = 0; index < grid.cellCount(); ++index)
        if (grid.fillColor(index) != before[static_cast<std::size_t>(index)])
            changed += grid.cellRect(index);
    return changed;
}

enum class Kind { Falling, Landing, Clearing };

// What one tick changed and repainted.
struct TickPaint {
    Kind kind;
    QRegion boardChanged;  // in the board's coordinates
    QRegion boardPainted;  // the same
    QRegion windowAllowed; // what the tick may repaint in the window, in the window's
    QRegion windowPainted; // what the window itself painted, the same
};

// A game at "Hard" on the real windows with the timer stopped: the test runs each tick itself
// and lets the window paint before the next one. Each piece is turned once and falls onto a
// stack laid for it, with gaps where its cells will land, so that landings clear 0 to 4 rows.
class PaintArea : public WindowsTest {
protected:
    static constexpr int StackRows = 12;

    ui::GameWindow* game = nullptr;
    std::unique_ptr<PaintRecorder> boardPaint;
    std::unique_ptr<PaintRecorder> windowPaint;

    void SetUp() override {
        WindowsTest::SetUp();
        if (IsSkipped())
            return;
        random.seed(1.0f);
        state.Delay = 40;
        game = &flow->openGameWindow();
        timer1(*game).stop();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(game));
        settle();
        boardPaint = std::make_unique<PaintRecorder>(shape1(*game));
        windowPaint = std::make_unique<PaintRecorder>(*game);
    }

    void TearDown() override {
        boardPaint.reset();
        windowPaint.reset();
        WindowsTest::TearDown();
    }

    // Forgets what was painted so far.
    void forgetPaint() {
        settle();
        boardPaint->take();
        windowPaint->take();
    }

    QRegion inWindow(const QWidget& child, const QRegion& region) const {
        return region.translated(child.pos());
    }

    TickPaint tick() {
        const std::vector<Colour> board = fills(shape1(*game));
        const std::vector<Colour> preview = fills(shape3(*game));
        auto* score = game->findChild<QLabel*>(QStringLiteral("Label3"));
        const QRect scoreBefore = score->geometry();
        const std::int32_t scoreValue = state.Score;

        // The window's own connection to Timer1 runs the tick.
        QMetaObject::invokeMethod(&timer1(*game), "timeout");
        settle();

        TickPaint paint;
        const int gained = state.Score - scoreValue;
        paint.kind = gained == 0 ? Kind::Falling : gained == 10 ? Kind::Landing : Kind::Clearing;
        paint.boardChanged = changedCells(shape1(*game), board);
        paint.boardPainted = boardPaint->take();
        paint.windowAllowed = inWindow(shape1(*game), paint.boardChanged) +
                              inWindow(shape3(*game), changedCells(shape3(*game), preview));
        if (gained != 0) {
            // A landing repaints the whole preview: the spawn greys every preview cell before
            // it paints the next piece. And the score label may change its width several times
            // in one tick, once per row cleared, so its whole line is allowed.
            paint.windowAllowed += shape3(*game).geometry();
            paint.windowAllowed +=
                QRect(scoreBefore.left(), scoreBefore.top(), game->width() - scoreBefore.left(),
                      std::max(scoreBefore.height(), score->height()));
        }
        paint.windowPainted = windowPaint->take();
        return paint;
    }

    // Fixes the bottom rows full but for the cells the falling piece will take when it lands
    // on the floor, and the cells above them in its columns, so that it falls into them.
    void layStackFor(int rows) {
        int bottom = 0; // the lowest matrix row that holds a cell of the piece
        for (int i = 1; i <= 4; ++i)
            for (int j = 1; j <= 4; ++j)
                if (state.Fig(i, j) == Filled)
                    bottom = std::max(bottom, j);
        for (int y = 1; y <= StackRows; ++y)
            for (int x = 1; x <= BoardColumns; ++x) {
                const bool fixed = y <= rows && !fallsThrough(x, y, bottom);
                state.Board(x, y) = fixed ? Filled : Empty;
                shape1(*game).setFillColor(coor(x, y), fixed ? rgb(90, 60, 30) : White);
            }
        forgetPaint();
    }

    // Whether board cell (x, y) lies on or above the lowest cell of the piece's column x, once
    // the piece's lowest matrix row `bottom` stands on row 1.
    bool fallsThrough(int x, int y, int bottom) const {
        const int i = x - state.FigX + 1;
        if (i < 1 || i > 4)
            return false;
        for (int j = 4; j >= 1; --j)
            if (state.Fig(i, j) == Filled)
                return y >= 1 + bottom - j;
        return false;
    }

    // Plays `pieces` pieces, each turned once and landing on a stack of 0 to 4 rows.
    std::vector<TickPaint> play(int pieces) {
        std::vector<TickPaint> ticks{tick()}; // the first tick brings the first piece
        for (int piece = 0; piece < pieces; ++piece) {
            QTest::keyClick(game, Qt::Key_Up);
            layStackFor(piece % 5);
            for (int n = 0; n < 30; ++n) {
                ticks.push_back(tick());
                if (ticks.back().kind != Kind::Falling)
                    break;
            }
            if (ticks.back().kind == Kind::Falling) {
                ADD_FAILURE() << "piece " << piece << " did not land";
                break;
            }
        }
        return ticks;
    }

    long cellArea() const { return area(shape1(*game).cellRect(0)); }
    long fieldArea() const { return area(shape1(*game).rect()); }
};

void printFigures(const char* what, const std::vector<TickPaint>& ticks, Kind kind, long cellArea) {
    long count = 0, total = 0, most = 0;
    for (const TickPaint& t : ticks)
        if (t.kind == kind) {
            ++count;
            total += area(t.boardPainted);
            most = std::max(most, area(t.boardPainted));
        }
    if (count == 0)
        return;
    std::printf("paint area of the field per %s: mean %.0f px (%.1f cells), most %ld px "
                "(%.1f cells), over %ld ticks\n",
                what, static_cast<double>(total) / count,
                static_cast<double>(total) / count / cellArea, most,
                static_cast<double>(most) / cellArea, count);
}

TEST_F(PaintArea, FallingTicksRepaintOnlyTheCellsTheyChangeAndAtMostEight) {
    const std::vector<TickPaint> ticks = play(40);
    int falling = 0;
    for (std::size_t n = 0; n < ticks.size(); ++n) {
        const TickPaint& t = ticks[n];
        if (t.kind != Kind::Falling)
            continue;
        ++falling;
        ASSERT_FALSE(t.boardChanged.isEmpty()) << "tick " << n;
        EXPECT_EQ(t.boardPainted, t.boardChanged) << "tick " << n;
        EXPECT_LE(area(t.boardPainted), 8 * cellArea()) << "tick " << n;
        EXPECT_TRUE(t.windowPainted.subtracted(t.windowAllowed).isEmpty())
            << "tick " << n << ": the window painted beyond the changed cells";
    }
    EXPECT_GT(falling, 300);
    printFigures("falling tick", ticks, Kind::Falling, cellArea());
}

TEST_F(PaintArea, OnlyALandingThatClearsRowsRepaintsTheWholeField) {
    const std::vector<TickPaint> ticks = play(40);
    int landings = 0, clearings = 0;
    for (std::size_t n = 0; n < ticks.size(); ++n) {
        const TickPaint& t = ticks[n];
        if (t.kind == Kind::Falling)
            continue;
        (t.kind == Kind::Landing ? landings : clearings)++;
        EXPECT_EQ(t.boardPainted, t.boardChanged) << "tick " << n;
        EXPECT_TRUE(t.windowPainted.subtracted(t.windowAllowed).isEmpty())
            << "tick " << n << ": the window painted beyond the changed cells and the score: "
            << describe(t.windowPainted.subtracted(t.windowAllowed));
        if (t.kind == Kind::Landing) {
            EXPECT_LT(area(t.boardPainted), fieldArea() / 4) << "tick " << n;
        }
    }
    EXPECT_GT(landings, 5);
    EXPECT_GT(clearings, 20);
    printFigures("landing tick", ticks, Kind::Landing, cellArea());
    printFigures("landing tick that clears rows", ticks, Kind::Clearing, cellArea());
}

} // namespace
} // namespace tumblet::testing
