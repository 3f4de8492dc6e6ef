// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
// What the start window's procedures do to the game.
#include "fallgrid2.h"
#include "memory_forms.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace tumblet::testing {
namespace {

struct DelayCase {
    const char* name;
    std::array<bool, Difficulties> selected;
    int delay;
};

void PrintTo(const DelayCase& c, std::ostream* out) {
    *out << c.name;
}

class PlayDelay : public ::testing::TestWithParam<DelayCase> {};

TEST_P(PlayDelay, StoresTheIntervalOfTheSelectedOption) {
    Module1 m;
    m.Delay = 1;
    Random random;
    Fallgrid2(m, random).storeDelay(GetParam().selected);
    EXPECT_EQ(m.Delay, GetParam().delay);
}

INSTANTIATE_TEST_SUITE_P(EasyMediumHard, PlayDelay,
                         ::testing::Values(DelayCase{"Easy", {true, false, false}, 275},
                                           DelayCase{"Medium", {false, true, false}, 125},
                                           DelayCase{"Hard", {false, false, true}, 40}),
                         ::testing::PrintToStringParamName());

TEST(StartLoad, SeedsTheGeneratorAfresh) {
    Module1 m;
    Random random;
    Fallgrid2(m, random).Form_Load();
    // The time of day as a float is a large bit pattern, never the engine's default seed.
    Random unseeded;
    EXPECT_NE(random.next(), unseeded.next());
}

// Every load seeds with the time of day it is given, worked out here by hand: two loads at
// two times give two seeds, so no seed fixed in advance passes.
TEST(StartLoad, SeedsWithTheTimeOfDayOfEachLoad) {
    const std::vector<TimeOfDay> times{{13, 45, 30, 0.25}, {0, 0, 7, 0.125}, {23, 59, 59, 0.5}};
    std::size_t load = 0;
    Module1 m;
    MemoryForms random;
    Fallgrid2 start(m, random, [&] { return times.at(load); });
    for (load = 0; load < times.size(); ++load)
        start.Form_Load();
    EXPECT_EQ(random.seeds, (std::vector<float>{49530.25f, 7.125f, 86399.5f}));
}

} // namespace
} // namespace tumblet::testing
