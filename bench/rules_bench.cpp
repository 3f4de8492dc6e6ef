// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
// What the rules cost: nanoseconds per Timer1_Timer and per Form_KeyDown over a long scripted
// game on the counting runtime.
//
// A handler call takes a few tens of nanoseconds, so the handlers are timed in runs (all the
// keys of a piece, all its falling ticks, its landing tick) and the cost of reading the clock,
// measured before the game, is taken off each run.
#include "scripted_game.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <exception>
#include <string>

namespace tumblet::bench {
namespace {

using Clock = std::chrono::steady_clock;

struct Run {
    double ns = 0;
    long calls = 0;

    double perCall() const { return calls == 0 ? 0.0 : ns / static_cast<double>(calls); }
};

// The mean cost of one clock reading. A timed run holds about one reading's worth of work
// besides its own: the rest of the reading that starts it and the start of the one that ends it.
double clockReadingNs() {
    constexpr int Readings = 200000;
    const Clock::time_point start = Clock::now();
    for (int n = 0; n < Readings; ++n) {
        // Not const: the newer benchmark library deprecates keeping a const value alive.
        Clock::time_point t = Clock::now();
        benchmark::DoNotOptimize(t);
    }
    const std::chrono::duration<double, std::nano> spent = Clock::now() - start;
    return spent.count() / Readings;
}

class TimingProbe {
public:
    explicit TimingProbe(double overheadNs) : overheadNs_(overheadNs) {}

    void keys(Fallgrid& game, std::span<const std::int16_t> codes) {
        time(keys_, static_cast<long>(codes.size()), [&] {
            for (std::int16_t code : codes)
                game.Form_KeyDown(code, 0);
        });
    }
    void fallingTicks(Fallgrid& game, int count) {
        time(falling_, count, [&] {
            for (int n = 0; n < count; ++n)
                game.Timer1_Timer();
        });
    }
    void landingTick(Fallgrid& game, int rowsCleared) {
        time(landing_[static_cast<std::size_t>(rowsCleared)], 1, [&] { game.Timer1_Timer(); });
    }

    const Run& keyRun() const { return keys_; }
    const Run& fallingRun() const { return falling_; }
    const Run& landingRun(int rowsCleared) const {
        return landing_[static_cast<std::size_t>(rowsCleared)];
    }
    Run allTicks() const {
        Run all = falling_;
        for (const Run& r : landing_) {
            all.ns += r.ns;
            all.calls += r.calls;
        }
        return all;
    }

private:
    template <class Body> void time(Run& run, long calls, Body body) {
        if (calls == 0)
            return;
        const Clock::time_point start = Clock::now();
        body();
        const std::chrono::duration<double, std::nano> spent = Clock::now() - start;
        run.ns += spent.count() - overheadNs_;
        run.calls += calls;
    }

    double overheadNs_;
    Run keys_;
    Run falling_;
    std::array<Run, 5> landing_; // by rows cleared, 0 to 4
};

// Plays the scripted game once per iteration; the iteration's time is the part of it that
// `part` picks out of the probe.
template <class Part> bool playGames(benchmark::State& state, TimingProbe& probe, Part part) {
    ScriptedGame game(longGame());
    double before = 0;
    try {
        for (auto _ : state) {
            game.play(probe);
            const double ns = part(probe).ns;
            state.SetIterationTime((ns - before) * 1e-9);
            before = ns;
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return false;
    }
    return true;
}

void report(benchmark::State& state, const Run& run) {
    state.counters["calls_per_game"] =
        static_cast<double>(run.calls) / static_cast<double>(state.iterations());
    state.counters["ns_per_call"] = run.perCall();
}

void Timer1_Timer(benchmark::State& state) {
    TimingProbe probe(clockReadingNs());
    if (!playGames(state, probe, [](const TimingProbe& p) { return p.allTicks(); }))
        return;
    report(state, probe.allTicks());
    state.counters["falling_ns"] = probe.fallingRun().perCall();
    state.counters["landing_ns"] = probe.landingRun(0).perCall();
    for (int rows = 1; rows <= 4; ++rows)
        state.counters["clear" + std::to_string(rows) + "_ns"] = probe.landingRun(rows).perCall();
}

void Form_KeyDown(benchmark::State& state) {
    TimingProbe probe(clockReadingNs());
    if (!playGames(state, probe, [](const TimingProbe& p) { return p.keyRun(); }))
        return;
    report(state, probe.keyRun());
}

} // namespace
} // namespace tumblet::bench

BENCHMARK(tumblet::bench::Timer1_Timer)
    ->Name("Timer1_Timer")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(tumblet::bench::Form_KeyDown)
    ->Name("Form_KeyDown")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
