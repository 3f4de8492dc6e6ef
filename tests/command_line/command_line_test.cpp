// SPDX-FileCopyrightText: 2027 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
// What the command line asks of the program, and the answer written or not.
#include "command_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <vector>

namespace {

using tumblet::app::printAnswer;
using tumblet::app::Request;
using tumblet::app::requestOf;

// Checks which request a command line makes, and that an answer which cannot be written gives
// status 1. A table of cases drives one parameterized test, which builds an argv as main receives
// it; two single tests cover the program's name and the failed write.
struct Case {
    const char* name;
    std::vector<const char*> arguments; // after the program's own name
    Request request;
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name
// instead of the struct's bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

const Case Cases[] = {
    {"NoArguments", {}, Request::Play},
    {"QtOptionsOnly", {"-platform", "offscreen", "-reverse"}, Request::Play},
    {"Help", {"--help"}, Request::Help},
    {"Version", {"--version"}, Request::Version},
    {"HelpAfterQtOptions", {"-platform", "xcb", "--help"}, Request::Help},
    {"VersionBeforeQtOptions", {"--version", "-style", "fusion"}, Request::Version},
    {"FirstOfBothWinsVersion", {"--version", "--help"}, Request::Version},
    {"FirstOfBothWinsHelp", {"--help", "--version"}, Request::Help},
    {"SingleDashIsQts", {"-help", "-version"}, Request::Play},
    {"OnlyTheExactWords", {"--Help", "--versions", "--help=all", "-h", "--"}, Request::Play},
    {"AQtOptionsValue", {"-qwindowtitle", "--help-me"}, Request::Play},
};

class CommandLine : public testing::TestWithParam<Case> {};

TEST_P(CommandLine, AsksForTheRequest) {
    const Case& c = GetParam();
    std::vector<const char*> argv{"tumblet"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    // The closing null pointer belongs to argv but not to the count: for --help alone the vector
    // holds three entries and argc is 2.
    argv.push_back(nullptr);
    EXPECT_EQ(requestOf(static_cast<int>(argv.size()) - 1, argv.data()), c.request);
}

// The case names become part of the test names, so they must be unique and hold no spaces or
// dashes.
INSTANTIATE_TEST_SUITE_P(Arguments, CommandLine, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(CommandLineRead, TheProgramsNameIsNoArgument) {
    // A word that would ask for help stands in argv[0], so only a scan that starts at index 1
    // answers Play.
    const char* argv[] = {"--help", nullptr};
    EXPECT_EQ(requestOf(1, argv), Request::Play);
}

TEST(CommandLineAnswer, UnwrittenGivesStatus1) {
    // On Linux this device opens normally but fails writes as a full disk does; as stdio buffers,
    // the error may show only at a flush.
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(printAnswer(Request::Version, full), 1);
    std::fclose(full);
}

} // namespace
