// SPDX-License-Identifier: GPL-3.0-or-later
// What the start window's procedures do to the game.
#include "fallgrid2.h"

#include <gtest/gtest.h>

namespace tumblet {
namespace {

struct DelayCase {
    std::array<bool, Difficulties> selected;
    int delay;
};

class PlayDelay : public ::testing::TestWithParam<DelayCase> {};

TEST_P(PlayDelay, StoresTheIntervalOfTheSelectedOption) {
    Module1 m;
    m.Delay = 1;
    Random random;
    Fallgrid2(m, random).storeDelay(GetParam().selected);
    EXPECT_EQ(m.Delay, GetParam().delay);
}

INSTANTIATE_TEST_SUITE_P(EasyMediumHard, PlayDelay,
                         ::testing::Values(DelayCase{{true, false, false}, 275},
                                           DelayCase{{false, true, false}, 125},
                                           DelayCase{{false, false, true}, 40}));

TEST(StartLoad, SeedsTheGeneratorAfresh) {
    Module1 m;
    Random random;
    Fallgrid2(m, random).Form_Load();
    // The time of day as a float is a large bit pattern, never the engine's default seed.
    Random unseeded;
    EXPECT_NE(random.next(), unseeded.next());
}

} // namespace
} // namespace tumblet
