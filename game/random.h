// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <random>

namespace tumblet {

// A 32-bit draw as a number in [0, 1): the draw divided by 2^32. The quotient is exact in a
// double, so unlike a canonical real distribution it never rounds up to 1.0.
constexpr double unitInterval(std::uint32_t draw) {
    return static_cast<double>(draw) / 4294967296.0;
}

// The generator the pieces are drawn from. The start window seeds it from the time of day
// each time it opens.
class Random {
public:
    // The largest number next() can return: (2^32 - 1) / 2^32.
    static constexpr double Max = unitInterval(4294967295u);

    void seed(float secondsSinceMidnight);
    // Uniform in [0, 1).
    double next();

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

// Seconds since midnight with their fraction, as the seed wants them.
float secondsSinceMidnight(const TimeOfDay& time);
// The same for the local time now.
float secondsSinceMidnight();

} // namespace tumblet
