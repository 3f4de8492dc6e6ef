// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
// How well Timer1 keeps its period: the real game window, offscreen, runs 1000 ticks at each
// difficulty, and the time between two ticks is compared with Delay.
//
// usage: tick_timing [TICKS]   (default 1000; 1000 ticks at "Easy" take 4.6 minutes)
//
// No key is pressed; whenever the stack grows past the middle of the field it is taken away
// between two ticks, so that the game never ends.
#include "cellgrid.h"
#include "fonts.h"
#include "gamewindow.h"
#include "module1.h"
#include "random.h"
#include "windowflow.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace tumblet;

constexpr int HighestStackRow = 13;

// Empties Board and paints its fixed cells white; the falling piece is not in Board and stays.
void takeAwayTheStack(Module1& state, ui::CellGrid& board) {
    for (int x = 1; x <= BoardColumns; ++x)
        for (int y = 1; y <= BoardRows; ++y)
            if (state.Board(x, y) == Filled) {
                state.Board(x, y) = Empty;
                board.setFillColor(coor(x, y), White);
            }
}

bool stackTooHigh(const Module1& state) {
    for (int x = 1; x <= BoardColumns; ++x)
        if (state.Board(x, HighestStackRow) == Filled)
            return true;
    return false;
}

// The times between `ticks` + 1 ticks of a new game at `delay`, in milliseconds.
std::vector<double> periods(int delay, int ticks) {
    Module1 state;
    Random random;
    random.seed(1.0f);
    ui::WindowFlow flow(state, random);
    state.Delay = static_cast<std::int16_t>(delay);
    ui::GameWindow& game = flow.openGameWindow();

    std::vector<Clock::time_point> times;
    times.reserve(static_cast<std::size_t>(ticks) + 1);
    // The window's timer and field, by the names of its controls. Connected after the window's
    // own handler, so this runs right after each tick.
    auto& timer1 = *game.findChild<QTimer*>(QStringLiteral("Timer1"));
    auto& shape1 = *game.findChild<ui::CellGrid*>(QStringLiteral("Shape1"));
    QObject::connect(&timer1, &QTimer::timeout, [&] {
        times.push_back(Clock::now());
        if (stackTooHigh(state))
            takeAwayTheStack(state, shape1);
        if (static_cast<int>(times.size()) > ticks)
            QCoreApplication::exit(0);
    });
    QApplication::exec();

    std::vector<double> ms;
    for (std::size_t n = 1; n < times.size(); ++n)
        ms.push_back(std::chrono::duration<double, std::milli>(times[n] - times[n - 1]).count());
    return ms;
}

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<std::size_t>(std::ceil(p * values.size())) - 1;
    return values[std::min(rank, values.size() - 1)];
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::substituteMissingFonts();
    const int ticks = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;

    std::printf("%-8s %6s %6s %12s %14s %18s %12s\n", "level", "Delay", "ticks", "mean period",
                "mean deviation", "99th pct |deviation|", "most |dev.|");
    const struct {
        const char* name;
        int delay;
    } levels[] = {{"Easy", 275}, {"Medium", 125}, {"Hard", 40}};
    for (const auto& level : levels) {
        const std::vector<double> ms = periods(level.delay, ticks);
        double sum = 0;
        std::vector<double> deviation;
        for (double period : ms) {
            sum += period;
            deviation.push_back(std::abs(period - level.delay));
        }
        const double mean = sum / static_cast<double>(ms.size());
        std::printf("%-8s %4d ms %6zu %9.3f ms %11.3f ms %15.3f ms %9.3f ms\n", level.name,
                    level.delay, ms.size(), mean, mean - level.delay, percentile(deviation, 0.99),
                    *std::max_element(deviation.begin(), deviation.end()));
    }
    return 0;
}
