// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
// The inputs that once broke the game, kept in regressions/ as the fuzzer found them, replayed
// through the fuzz target's event driver in every build.
#include "game_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tumblet::testing {
namespace {

const std::filesystem::path Findings = TUMBLET_FUZZ_REGRESSIONS;

// Each finding by its file name: the folder is known here, and a name stays the same in every
// checkout.
class Regression : public ::testing::TestWithParam<std::string> {};

TEST_P(Regression, Replays) {
    std::ifstream file(Findings / GetParam(), std::ios::binary);
    ASSERT_TRUE(file) << (Findings / GetParam());
    const std::vector<std::uint8_t> in{std::istreambuf_iterator<char>(file),
                                       std::istreambuf_iterator<char>()};
    BufferSource bytes(in.data(), in.size());
    GameDriver driver(bytes);
    EXPECT_TRUE(driver.run()) << driver.failure();
}

std::vector<std::string> findings() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Findings))
        // Beside each finding stands its copyright and licence, in FINDING.license.
        if (entry.is_regular_file() && entry.path().extension() != ".license")
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

INSTANTIATE_TEST_SUITE_P(FuzzFindings, Regression, ::testing::ValuesIn(findings()),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

} // namespace
} // namespace tumblet::testing
