// SPDX-FileCopyrightText: 2027 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
// What the tests of the real program know of its windows (xclients/window_facts.txt, read by
// the shell and Python tests alike) against the windows themselves: the titles, the client
// sizes, the field's place, size and cells, the colours the tests read, the score's place and
// font, the paces that tell the difficulties apart, and where the tests click.
#include "window_facts.h"
#include "windows_fixture.h"

#include <QLabel>
#include <QTimer>

#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tumblet::testing {
namespace {

// WIDTHxHEIGHT, as in window_facts.txt.
std::string sizeText(QSize size) {
    return std::to_string(size.width()) + "x" + std::to_string(size.height());
}

// R,G,B, as in window_facts.txt.
std::string colourText(const QColor& colour) {
    return std::to_string(colour.red()) + "," + std::to_string(colour.green()) + "," +
           std::to_string(colour.blue());
}

// X,Y, as in window_facts.txt.
std::string pointText(QPoint point) {
    return std::to_string(point.x()) + "," + std::to_string(point.y());
}

// WIDTHxHEIGHT+X+Y, as in window_facts.txt.
std::string rectText(const QRect& rect) {
    return sizeText(rect.size()) + "+" + std::to_string(rect.x()) + "+" + std::to_string(rect.y());
}

class WindowFacts : public WindowsTest {
protected:
    void SetUp() override {
        WindowsTest::SetUp();
        facts = sessionFacts();
        ASSERT_FALSE(facts.empty()) << "no facts in window_facts.txt";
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
    EXPECT_EQ(rectText(QRect(at, size)), fact("field"));
    EXPECT_EQ(sizeText(cells), fact("field_cells"));
}

TEST_F(WindowFacts, AreTheColoursOnTheScreen) {
    const ui::StartWindow& start = flow->openStartWindow();
    EXPECT_EQ(colourText(start.palette().color(QPalette::Window)), fact("background"));
    const ui::GameWindow& game = play();
    EXPECT_EQ(colourText(game.palette().color(QPalette::Window)), fact("background"));
    // A new game's field as it is drawn: the middle of each cell, where the tests read it.
    ui::CellGrid& board = shape1(game);
    const QImage drawn = board.grab().toImage();
    std::set<std::string> empty;
    for (int index = 0; index < board.cellCount(); ++index)
        empty.insert(colourText(drawn.pixelColor(board.cellRect(index).center())));
    EXPECT_EQ(empty, std::set<std::string>{fact("empty_cell")});
    const auto& score = control<QLabel>(game, "Label3");
    EXPECT_EQ(colourText(score.palette().color(QPalette::WindowText)), fact("score_ink"));
}

TEST_F(WindowFacts, AreTheScoresPlaceAndFont) {
    const ui::GameWindow& game = play();
    const auto& score = control<QLabel>(game, "Label3");
    // The label shrinks to the score it shows, from the place the layout gives it: the place
    // is the fact's, and the label no larger.
    const std::string place = fact("score");
    const auto cross = place.find('x');
    const auto plus = place.find('+');
    ASSERT_TRUE(cross != std::string::npos && plus != std::string::npos) << place;
    const QSize most(std::stoi(place.substr(0, cross)), std::stoi(place.substr(cross + 1)));
    const QRect shown = score.geometry();
    EXPECT_EQ(rectText(QRect(shown.topLeft(), most)), place);
    EXPECT_TRUE(shown.width() <= most.width() && shown.height() <= most.height())
        << rectText(shown) << " outside " << place;
    EXPECT_EQ(score.font().family().toStdString(), fact("font_family"));
}

// The middle of a control, in its window's client area.
std::string middleText(QWidget& window, const QWidget& control) {
    return pointText(control.mapTo(&window, control.rect().center()));
}

TEST_F(WindowFacts, AreTheMiddlesOfHardAndPlay) {
    ui::StartWindow& start = flow->openStartWindow();
    const QRadioButton* hard = option1(start, 2);
    ASSERT_NE(hard, nullptr);
    EXPECT_EQ(middleText(start, *hard), fact("hard_option"));
    EXPECT_EQ(middleText(start, control<QPushButton>(start, "Command1")), fact("play_button"));
}

TEST_F(WindowFacts, AreThePacesBetweenTheDifficulties) {
    const int easy = std::stoi(fact("pace_least_easy"));
    const int medium = std::stoi(fact("pace_least_medium"));
    std::vector<int> ticks;
    for (int option = 0; option < 3; ++option) {
        flow = std::make_unique<ui::WindowFlow>(state, random);
        settle();
        ticks.push_back(timer1(play(option)).interval());
    }
    EXPECT_GE(ticks[0], easy) << "Easy";
    EXPECT_LT(ticks[1], easy) << "Medium";
    EXPECT_GE(ticks[1], medium) << "Medium";
    EXPECT_LT(ticks[2], medium) << "Hard";
}

} // namespace
} // namespace tumblet::testing
