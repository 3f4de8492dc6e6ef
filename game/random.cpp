// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
#include "random.h"

#include <bit>
#include <chrono>
#include <ctime>

namespace tumblet {

void Random::seed(float secondsSinceMidnight) {
    engine_.seed(std::bit_cast<std::uint32_t>(secondsSinceMidnight));
}

double Random::next() {
    static_assert(std::mt19937::min() == 0 && std::mt19937::max() == 4294967295u);
    return unitInterval(static_cast<std::uint32_t>(engine_()));
}

float secondsSinceMidnight(const TimeOfDay& time) {
    const double seconds = time.hour * 3600.0 + time.minute * 60.0 + time.second;
    return static_cast<float>(seconds + time.fraction);
}

TimeOfDay localTimeOfDay() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t whole = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&whole, &local);
    const duration<double> fraction = now - system_clock::from_time_t(whole);
    return {local.tm_hour, local.tm_min, local.tm_sec, fraction.count()};
}

} // namespace tumblet
