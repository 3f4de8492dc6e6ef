// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <random>

namespace tumblet {

// The generator the pieces are drawn from. The start window seeds it from the time of day
// each time it opens.
class Random {
public:
    // The largest number next() can return: (2^32 - 1) / 2^32.
    static constexpr double Max = 4294967295.0 / 4294967296.0;

    void seed(float secondsSinceMidnight);
    // Uniform in [0, 1). A 32-bit draw divided by 2^32 is exact in a double, so unlike a
    // canonical real distribution it can never round up to 1.0.
    double next();

private:
    std::mt19937 engine_;
};

// Seconds since local midnight with their fraction, as the seed wants them.
float secondsSinceMidnight();

} // namespace tumblet
