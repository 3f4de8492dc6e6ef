// SPDX-FileCopyrightText: 2027 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
// What the tests of the real program know of its windows (tests/support/window_facts.txt, read by
// the shell and Python tests alike) against the windows themselves: the titles, the client
// sizes, and the field's place, size and cells.
#include "windows_fixture.h"

#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

namespace tumblet::testing {
namespace {

// NAME=VALUE lines; the lines starting with '#' are comments.
std::map<std::string, std::string> sessionFacts() {
    std::ifstream text(TUMBLET_WINDOW_FACTS);
    std::map<std::string, std::string> facts;
    for (std::string line; std::getline(text, line);) {
        const auto equals = line.find('=');
        if (!line.empty() && line[0] != '#' && equals != std::string::npos)
            facts[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return facts;
}

// WIDTHxHEIGHT, as in window_facts.txt.
std::string sizeText(QSize size) {
    return std::to_string(size.width()) + "x" + std::to_string(size.height());
}

class WindowFacts : public WindowsTest {
protected:
    void SetUp() override {
        WindowsTest::SetUp();
        facts = sessionFacts();
        ASSERT_FALSE(facts.empty()) << "no facts in " << TUMBLET_WINDOW_FACTS;
    }

    std::string fact(const std::string& name) const {
        const auto found = facts.find(name);
        return found == facts.end() ? "(no " + name + ")" : found->second;
    }

    std::map<std::string, std::string> facts;
};

TEST_F(WindowFacts, AreTheStartWindow) {
    const ui::StartWindow& start = flow->openStartWindow();
    EXPECT_EQ(start.windowTitle().toStdString(), fact("start_title"));
    EXPECT_EQ(sizeText(start.size()), fact("start_size"));
}

TEST_F(WindowFacts, AreTheGameWindow) {
    const ui::GameWindow& game = play();
    EXPECT_EQ(game.windowTitle().toStdString(), fact("game_title"));
    EXPECT_EQ(sizeText(game.size()), fact("game_size"));

    // The field as the tests read it: from its top left cell, as many cell pitches as it has
    // columns and rows.
    const ui::CellGrid& board = shape1(game);
    std::set<int> lefts;
    std::set<int> tops;
    for (int index = 0; index < board.cellCount(); ++index) {
        lefts.insert(board.cellRect(index).left());
        tops.insert(board.cellRect(index).top());
    }
    ASSERT_GE(lefts.size(), 2U);
    ASSERT_GE(tops.size(), 2U);
    const QSize cells(static_cast<int>(lefts.size()), static_cast<int>(tops.size()));
    const QSize pitch(*std::next(lefts.begin()) - *lefts.begin(),
                      *std::next(tops.begin()) - *tops.begin());
    const QPoint at = board.pos() + QPoint(*lefts.begin(), *tops.begin());
    const QSize size(cells.width() * pitch.width(), cells.height() * pitch.height());
    EXPECT_EQ(sizeText(size) + "+" + std::to_string(at.x()) + "+" + std::to_string(at.y()),
              fact("field"));
    EXPECT_EQ(sizeText(cells), fact("field_cells"));
}

} // namespace
} // namespace tumblet::testing
