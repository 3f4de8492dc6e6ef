// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <random>

namespace tumblet {

// A 32-bit draw as a number in [0, 1): the draw divided by 2^32. The quotient is exact in a
// double, so unlike a canonical real distribution it never rounds up to 1.0.
constexpr double unitInterval(std::uint32_t draw) {
    return static_cast<double>(draw) / 4294967296.0;
}

// The random numbers of the rules, their one way in: the start window seeds them each time it
// opens, and each spawn draws one. Play draws from Random; the rules tests queue the numbers
// they want.
class RandomNumbers {
public:
    virtual ~RandomNumbers() = default;
    virtual void seed(float secondsSinceMidnight) = 0;
    // Uniform in [0, 1), never 1.
    virtual double next() = 0;
};

// The generator the pieces are drawn from in play.
class Random final : public RandomNumbers {
public:
    // The largest number next() can return: (2^32 - 1) / 2^32.
    static constexpr double Max = unitInterval(4294967295u);

    void seed(float secondsSinceMidnight) override;
    double next() override;

private:
    std::mt19937 engine_;
};

// A reading of the local clock.
struct TimeOfDay {
    int hour;
    int minute;
    int second;
    double fraction; // of the second, in [0, 1)
};

// The local clock now.
TimeOfDay localTimeOfDay();
// Where the start window reads the time of day: the local clock in play, a fixed time in tests.
using Clock = std::function<TimeOfDay()>;

// Seconds since midnight with their fraction, as the seed wants them.
float secondsSinceMidnight(const TimeOfDay& time);

} // namespace tumblet
