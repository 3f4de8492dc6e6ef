// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "module1.h"
#include "random.h"

#include <array>
#include <cstdint>
#include <utility>

namespace tumblet {

// The difficulties of the start window, in the order of its options: Easy, Medium, Hard.
constexpr int Difficulties = 3;
// Milliseconds between two ticks at each difficulty.
constexpr std::array<std::int16_t, Difficulties> DifficultyDelay{275, 125, 40};

// The procedures of the start window, Fallgrid2, that touch the game: the seeding at every load
// and the tick interval that "Play" stores before the game window opens.
class Fallgrid2 {
public:
    Fallgrid2(Module1& state, RandomNumbers& random, Clock clock = localTimeOfDay)
        : m_(state), random_(random), clock_(std::move(clock)) {}

    // Seeds the random numbers from the time of day.
    void Form_Load() { random_.seed(secondsSinceMidnight(clock_())); }

    // The first steps of "Play": one separate test per option, in order; exactly one is selected.
    void storeDelay(const std::array<bool, Difficulties>& selected) {
        for (int option = 0; option < Difficulties; ++option)
            if (selected[static_cast<std::size_t>(option)])
                m_.Delay = DifficultyDelay[static_cast<std::size_t>(option)];
    }

private:
    Module1& m_;
    RandomNumbers& random_;
    Clock clock_;
};

} // namespace tumblet
