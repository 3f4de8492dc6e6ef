// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
// What the windows show, pixel by pixel where the layout fixes it.
#include "window_facts.h"
#include "windows_fixture.h"

#include "cellgrid.h"
#include "colour.h"
#include "icon.h"

#include <QImage>
#include <QXmlStreamReader>

#include <ostream>
#include <utility>
#include <vector>

namespace tumblet::testing {
namespace {

// The colours of the windows: the background, an empty cell and the score's ink as the tests of
// the real program read them off the screen (window_facts.txt), the others named as ui/palette.h
// names them, written out here.
const QColor Background = factColour("background");
const QColor Orange(255, 128, 0);
const QColor Black(0, 0, 0);
const QColor Green(0, 255, 0);
const QColor WhiteColour = factColour("empty_cell");
const QColor ScoreInk = factColour("score_ink");

QColor toQColor(Colour c) {
    return QColor(redOf(c), greenOf(c), blueOf(c));
}

// Whether some pixel of the area comes within `slack` of the colour in every component.
bool shows(const QImage& image, QRect area, const QColor& colour, int slack = 24) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor p = image.pixelColor(x, y);
            if (std::abs(p.red() - colour.red()) <= slack &&
                std::abs(p.green() - colour.green()) <= slack &&
                std::abs(p.blue() - colour.blue()) <= slack)
                return true;
        }
    return false;
}

class GameWindowPicture : public WindowsTest {
protected:
    ui::GameWindow* game = nullptr;
    QImage picture;

    void SetUp() override {
        WindowsTest::SetUp();
        if (IsSkipped())
            return;
        game = &play();
        picture = game->grab().toImage();
        ASSERT_EQ(picture.size(), factSize("game_size"));
    }
    QColor at(int x, int y) const { return picture.pixelColor(x, y); }
};

TEST_F(GameWindowPicture, BackgroundShowsAroundTheControls) {
    for (QPoint p : {QPoint(5, 5), QPoint(50, 150), QPoint(50, 400), QPoint(100, 30),
                     QPoint(540, 150), QPoint(280, 420), QPoint(290, 240)})
        EXPECT_EQ(at(p.x(), p.y()), Background) << p.x() << "," << p.y();
}

TEST_F(GameWindowPicture, FieldCellsAreWhiteAtTheirPlaces) {
    for (int y = 1; y <= BoardRows; ++y)
        for (int x = 1; x <= BoardColumns; ++x) {
            const int left = 112 + 16 * (x - 1), top = 8 + 16 * (25 - y);
            for (QPoint p :
                 {QPoint(left, top), QPoint(left + 8, top + 8), QPoint(left + 16, top + 16)})
                ASSERT_EQ(at(p.x(), p.y()), WhiteColour) << x << "," << y;
        }
}

TEST_F(GameWindowPicture, PreviewCellsShowTheNextPiece) {
    const ui::CellGrid& preview = shape3(*game);
    int coloured = 0;
    for (int n = 0; n < PreviewCells; ++n) {
        const int left = 24 + 16 * (n % 4), top = 48 + 16 * (n / 4);
        EXPECT_EQ(at(left + 8, top + 8), toQColor(preview.fillColor(n))) << n;
        EXPECT_EQ(at(left, top), QColor(224, 224, 224)) << n;
        coloured += preview.fillColor(n) != LightGrey;
    }
    EXPECT_EQ(coloured, 4);
}

// A cut across the edges of a frame: along each of the rows (or columns) listed, the colour
// at each place listed.
struct Cut {
    enum class Along { Row, Column } along;
    std::vector<int> lines;
    std::vector<std::pair<int, QColor>> colours;
};

// The walls and the floor, and the two drawn frames, each as its cuts.
struct Frame {
    const char* name;
    std::vector<Cut> cuts;
};

void PrintTo(const Frame& frame, std::ostream* out) {
    *out << frame.name;
}

using Along = Cut::Along;

const Frame Frames[] = {
    // Line1, Line2 and Line3, two pixels wide: the walls at 110..111 and 273..274, the floor at
    // 409..410, the white cells between them; the field is open at the top.
    {"WallsAndFloorOfTheField",
     {{Along::Row,
       {8, 200, 408},
       {{109, Background},
        {110, Black},
        {111, Black},
        {112, WhiteColour},
        {272, WhiteColour},
        {273, Black},
        {274, Black},
        {275, Background}}},
      {Along::Column,
       {112, 200, 272},
       {{408, WhiteColour}, {409, Black}, {410, Black}, {411, Background}}},
      {Along::Column, {110, 274}, {{408, Black}, {409, Black}, {410, Black}, {411, Background}}},
      {Along::Column, {200}, {{6, Background}}}}},
    // Shape2: 16..96 across, 40..104 down, a black border two pixels wide inside it; rounded, so
    // the very corner stays background.
    {"RoundedFrameOfThePreview",
     {{Along::Row,
       {60, 72, 90},
       {{15, Background},
        {16, Black},
        {17, Black},
        {18, Background},
        {95, Black},
        {96, Black},
        {97, Background}}},
      {Along::Column,
       {40, 56, 80},
       {{40, Black}, {41, Black}, {42, Background}, {103, Black}, {104, Black}, {105, Background}}},
      {Along::Column, {16}, {{40, Background}}}}},
    // Shape4: 296..528 across, 152..200 down, a green border four pixels wide.
    {"GreenFrameOfTheScore",
     {{Along::Row,
       {170, 180},
       {{295, Background},
        {296, Green},
        {299, Green},
        {300, Background},
        {525, Green},
        {528, Green},
        {529, Background}}},
      {Along::Column,
       {420, 480},
       {{152, Green},
        {155, Green},
        {156, Background},
        {197, Green},
        {200, Green},
        {201, Background}}}}},
};

class FramePicture : public GameWindowPicture, public ::testing::WithParamInterface<Frame> {};

TEST_P(FramePicture, ShowsEachEdgeInItsColour) {
    for (const Cut& cut : GetParam().cuts)
        for (int line : cut.lines)
            for (auto [place, colour] : cut.colours) {
                const bool row = cut.along == Along::Row;
                const int x = row ? place : line, y = row ? line : place;
                EXPECT_EQ(at(x, y), colour) << x << "," << y;
            }
}

INSTANTIATE_TEST_SUITE_P(Frames, FramePicture, ::testing::ValuesIn(Frames),
                         ::testing::PrintToStringParamName());

TEST_F(GameWindowPicture, TextsShowInTheirColours) {
    EXPECT_TRUE(shows(picture, QRect(288, 8, 241, 97), QColor(255, 0, 0)));    // title
    EXPECT_TRUE(shows(picture, QRect(288, 104, 241, 41), QColor(0, 255, 0)));  // "Score:"
    EXPECT_TRUE(shows(picture, QRect(288, 280, 249, 137), QColor(255, 0, 0))); // instructions
    EXPECT_TRUE(shows(picture, QRect(16, 8, 57, 25), QColor(0, 0, 0)));        // "Next:"
    // The score shows through its frame in red.
    EXPECT_TRUE(shows(picture, QRect(304, 156, 40, 40), ScoreInk));
}

TEST_F(GameWindowPicture, APaintedCellShowsItsColour) {
    shape1(*game).setFillColor(coor(3, 7), rgb(0, 0, 255));
    const QImage after = game->grab().toImage();
    const int left = 112 + 16 * 2, top = 8 + 16 * (25 - 7);
    EXPECT_EQ(after.pixelColor(left + 8, top + 8), QColor(0, 0, 255));
    EXPECT_EQ(after.pixelColor(left, top), WhiteColour);
    EXPECT_EQ(after.pixelColor(left + 24, top + 8), WhiteColour);
}

TEST_F(WindowsTest, StartWindowPicture) {
    const QImage picture = flow->openStartWindow().grab().toImage();
    ASSERT_EQ(picture.size(), factSize("start_size"));
    for (QPoint p : {QPoint(5, 3), QPoint(5, 200), QPoint(40, 228), QPoint(276, 250)})
        EXPECT_EQ(picture.pixelColor(p), Background) << p.x() << "," << p.y();
    EXPECT_TRUE(shows(picture, QRect(0, 8, 281, 97), QColor(255, 0, 0)));
    EXPECT_TRUE(shows(picture, QRect(16, 152, 81, 17), QColor(255, 0, 0)));  // Easy
    EXPECT_TRUE(shows(picture, QRect(96, 152, 97, 17), Orange));             // Medium
    EXPECT_TRUE(shows(picture, QRect(192, 152, 81, 17), QColor(0, 255, 0))); // Hard
}

// Frame1, "Difficulty Level:": its caption set into its top line 8 pixels from the window's
// edge, an etched line two pixels wide all round, and nothing else inside but the background
// and the option buttons.
TEST_F(WindowsTest, DifficultyFrameShowsItsCaptionOnItsLine) {
    constexpr int Inset = 8;
    ui::StartWindow& start = flow->openStartWindow();
    const QImage picture = start.grab().toImage();
    const QWidget* frame = start.findChild<QWidget*>("Frame1");
    ASSERT_NE(frame, nullptr);
    const QRect box = frame->geometry();
    ASSERT_EQ(box, QRect(0, 128, 281, 57));
    const int optionsTop = box.top() + option1(start, 0)->y();
    const auto orange = [&](int x, int y) { return picture.pixelColor(x, y) == Background; };

    // The top line: the rows where the line shows between the window's edge and the caption.
    std::vector<int> line;
    for (int y = box.top(); y < optionsTop; ++y)
        if (!orange(Inset / 2, y))
            line.push_back(y);
    ASSERT_EQ(line.size(), 2u);
    ASSERT_EQ(line[1], line[0] + 1);
    const auto onLine = [&](int y) { return y == line[0] || y == line[1]; };

    // The caption: every other mark above the options, inside the side lines.
    QRect caption;
    for (int y = box.top(); y < optionsTop; ++y)
        for (int x = box.left() + 2; x <= box.right() - 2; ++x)
            if (!onLine(y) && !orange(x, y))
                caption |= QRect(x, y, 1, 1);
    ASSERT_FALSE(caption.isEmpty());
    EXPECT_GE(caption.left(), Inset);
    EXPECT_LE(caption.left(), Inset + 1);
    EXPECT_NEAR(caption.width(), start.fontMetrics().horizontalAdvance("Difficulty Level:"), 3);
    EXPECT_LT(caption.top(), line[0]); // the line runs through the caption's height
    EXPECT_GT(caption.bottom(), line[1]);

    // The line on both sides of the caption, and none of it across the caption.
    for (int y : line) {
        const QColor colour = picture.pixelColor(Inset / 2, y);
        // The gap is kept from where the caption's text begins, Inset; its first glyph's ink may
        // start a pixel later (by the font's bearing, as in Windows' fonts).
        for (int x = box.left() + 2; x < Inset - 2; ++x)
            EXPECT_EQ(picture.pixelColor(x, y), colour) << x << "," << y;
        for (int x = caption.right() + 6; x <= box.right() - 2; ++x)
            EXPECT_EQ(picture.pixelColor(x, y), colour) << x << "," << y;
        for (int x = caption.left() - 1; x <= caption.right() + 1; ++x)
            EXPECT_NE(picture.pixelColor(x, y), colour) << x << "," << y;
        EXPECT_TRUE(orange(caption.left() - 1, y));
        EXPECT_TRUE(orange(caption.right() + 1, y));
    }

    // The rest of the line: two pixels wide down both sides and along the bottom.
    for (int y = line[1] + 1; y <= box.bottom() - 2; ++y)
        for (int x : {box.left(), box.left() + 1, box.right() - 1, box.right()})
            EXPECT_FALSE(orange(x, y)) << x << "," << y;
    for (int x = box.left() + 2; x <= box.right() - 2; ++x)
        for (int y : {box.bottom() - 1, box.bottom()})
            EXPECT_FALSE(orange(x, y)) << x << "," << y;

    // Everything else is the background.
    const auto onRing = [&](int x, int y) {
        return y >= line[0] && (x - box.left() < 2 || box.right() - x < 2 || box.bottom() - y < 2);
    };
    const auto onOption = [&](int x, int y) {
        for (int index = 0; index < 3; ++index)
            if (option1(start, index)->geometry().translated(box.topLeft()).contains(x, y))
                return true;
        return false;
    };
    int others = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (!onRing(x, y) && !onLine(y) && !caption.contains(x, y) && !onOption(x, y))
                others += !orange(x, y);
    EXPECT_EQ(others, 0);
}

TEST(Icon, IsARedFirecrackerOnATransparentGround) {
    for (int size : {16, 32}) {
        const QImage icon = ui::iconImage(size);
        ASSERT_EQ(icon.size(), QSize(size, size));
        EXPECT_EQ(icon.pixelColor(0, size - 1).alpha(), 0) << size;
        const QColor body = icon.pixelColor(size / 2, size * 2 / 3);
        EXPECT_GT(body.red(), 150) << size;
        EXPECT_LT(body.green(), 80) << size;
        EXPECT_EQ(body.alpha(), 255) << size;
    }
}

TEST(Icon, SvgIsWellFormed) {
    QXmlStreamReader svg(ui::iconSvg());
    ASSERT_TRUE(svg.readNextStartElement());
    EXPECT_EQ(svg.name(), QLatin1String("svg"));
    EXPECT_EQ(svg.attributes().value("viewBox"), QLatin1String("0 0 32 32"));
    int shapes = 0;
    while (svg.readNextStartElement()) {
        ++shapes;
        svg.skipCurrentElement();
    }
    EXPECT_FALSE(svg.hasError()) << svg.errorString().toStdString();
    EXPECT_GT(shapes, 5);
}

} // namespace
} // namespace tumblet::testing
