// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
// The generator the pieces are drawn from.
#include "random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace tumblet {
namespace {

TEST(Random, LargestDrawIsBelowOneAndStillMakesTypeSeven) {
    // next() is a 32-bit draw over 2^32: its largest value is Max, exactly representable.
    EXPECT_LT(Random::Max, 1.0);
    // The largest draw, 1 - 1/2^32, times 7 is about 6.9999999984; the cast cuts it to 6, so the
    // type is 7. A draw of 1.0 would give 8.
    EXPECT_EQ(static_cast<int>(Random::Max * 7) + 1, 7);
    EXPECT_EQ(static_cast<int>(std::nextafter(1.0, 0.0) * 7) + 1, 7);
}

TEST(Random, ConversionKeepsZeroAndTheLargestDrawBelowOne) {
    EXPECT_EQ(unitInterval(0u), 0.0);
    EXPECT_EQ(unitInterval(1u), 1.0 / 4294967296.0);
    EXPECT_EQ(unitInterval(2147483648u), 0.5);
    EXPECT_LT(unitInterval(4294967295u), 1.0);
    // Exact comparison works because 2^32 - 1 needs 32 bits and a double holds 53; a float would
    // round this quotient up to 1.0.
    EXPECT_EQ(unitInterval(4294967295u), 1.0 - 1.0 / 4294967296.0);
}

TEST(Random, DrawsStayInTheUnitIntervalAndSpreadOverTheTypes) {
    Random random;
    random.seed(43210.5f);
    int counts[8] = {};
    const int draws = 70000;
    for (int n = 0; n < draws; ++n) {
        const double r = random.next();
        // Both bounds must abort the test, since r then indexes counts: 0 to Max gives 1 to 7,
        // inside the eight entries.
        ASSERT_GE(r, 0.0);
        ASSERT_LE(r, Random::Max);
        ++counts[static_cast<int>(r * 7) + 1];
    }
    EXPECT_EQ(counts[0], 0);
    // A fair spread gives each type 10000 draws with a standard deviation of about 93, so 500
    // allows more than five of them.
    for (int type = 1; type <= 7; ++type)
        EXPECT_NEAR(counts[type], draws / 7.0, 500) << type;
}

TEST(Random, SameSeedSameSequenceAndTheFractionCounts) {
    Random a, b, c;
    a.seed(3600.25f);
    b.seed(3600.25f);
    c.seed(3600.5f);
    bool differs = false;
    for (int n = 0; n < 16; ++n) {
        const double ra = a.next();
        EXPECT_EQ(ra, b.next());
        // Once a difference is found the short circuit stops drawing from c; one equal draw alone
        // would prove nothing.
        differs = differs || ra != c.next();
    }
    EXPECT_TRUE(differs);
}

struct ClockCase {
    const char* name;
    TimeOfDay time;
    // Each value is exact in a float, which near 86400 still steps by 1/128, so EXPECT_EQ can
    // compare it: 13:45:30.25 is 46800 + 2700 + 30.25 = 49530.25.
    float seconds; // worked out by hand
};

void PrintTo(const ClockCase& c, std::ostream* out) {
    *out << c.name;
}

class SeedFromTheClock : public ::testing::TestWithParam<ClockCase> {};

TEST_P(SeedFromTheClock, CountsHoursMinutesSecondsAndTheFraction) {
    EXPECT_EQ(secondsSinceMidnight(GetParam().time), GetParam().seconds);
}

INSTANTIATE_TEST_SUITE_P(
    TimesOfDay, SeedFromTheClock,
    ::testing::Values(ClockCase{"Midnight", {0, 0, 0, 0.0}, 0.0f},
                      ClockCase{"SevenSecondsAndAnEighth", {0, 0, 7, 0.125}, 7.125f},
                      ClockCase{"OneMinute", {0, 1, 0, 0.0}, 60.0f},
                      ClockCase{"NineHoursAndThreeQuarters", {9, 0, 0, 0.75}, 32400.75f},
                      ClockCase{"Afternoon", {13, 45, 30, 0.25}, 49530.25f},
                      ClockCase{"LastHalfSecondOfTheDay", {23, 59, 59, 0.5}, 86399.5f}),
    ::testing::PrintToStringParamName());

TEST(Random, SecondsSinceMidnightLieInADay) {
    const float s = secondsSinceMidnight(localTimeOfDay());
    EXPECT_GE(s, 0.0f);
    // The limit is not 86400 because a time such as 86399.999 rounds to 86400 as a float.
    EXPECT_LT(s, 86401.0f);
}

} // namespace
} // namespace tumblet
