// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "module1.h"

#include <QPoint>
#include <QRect>
#include <Qt>

// Every place and size of both windows, and the frame they share. The layouts are measured in
// twips, 1/1440 of an inch, from the top left corner of a window's client area (or of the frame
// holding a control); pixels() turns them into Qt's logical pixels at 96 dots per inch, and
// Qt scales those on denser screens, so the windows keep their proportions everywhere.
namespace tumblet::ui::layout {

constexpr int TwipsPerPixel = 15;

// The one conversion from twips to logical pixels, rounding to the nearest pixel.
constexpr int pixels(int twips) {
    return (2 * twips + TwipsPerPixel) / (2 * TwipsPerPixel);
}

struct Box {
    int left, top, width, height; // twips
};

struct Segment {
    int x1, y1, x2, y2; // twips
};

inline QRect toPixels(Box b) {
    return {pixels(b.left), pixels(b.top), pixels(b.width), pixels(b.height)};
}
inline QPoint toPixels(int x, int y) {
    return {pixels(x), pixels(y)};
}

// Both windows: a fixed size, a minimise button and a close box but no maximise button. On
// Windows a window of fixed size still gets a sizing border unless it asks for the thin frame
// of a fixed dialog; elsewhere that hint is not used.
constexpr Qt::WindowFlags FixedWindowFlags =
    Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
    Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;

// The start window.
namespace start {
constexpr Box Client{0, 0, 4215, 3825};
constexpr Box Label1{0, 120, 4215, 1455};
constexpr Box Frame1{0, 1920, 4215, 855};
// Frame1's caption stands on the frame's top line, 8 pixels (120 twips) in from its left edge,
// and the line stops 2 pixels short of it on either side. Frame1 spans the whole window, so its
// left line is the window's edge: half the options' indent of 240 twips keeps a clear piece of
// line before the caption, which then reads as set into the line, and keeps the caption
// starting left of the first option's button.
constexpr int Frame1CaptionInsetPixels = 8;
constexpr int Frame1CaptionGapPixels = 2;
// Inside Frame1, in the order of the control array: Easy, Medium, Hard.
constexpr Box Option1[3]{{240, 360, 1215, 255}, {1440, 360, 1455, 255}, {2880, 360, 1215, 255}};
constexpr Box Command2{1320, 3240, 1215, 375};
constexpr Box Command1{2760, 3240, 1215, 375};
} // namespace start

// The game window.
namespace game {
constexpr Box Client{0, 0, 8175, 6345};

constexpr Box Label4{240, 120, 855, 375};
constexpr Box Label8{0, 3000, 1455, 1455};
constexpr Box Label5{4320, 120, 3615, 1455};
constexpr Box Label1{4320, 1560, 3615, 615};
constexpr Box Label3{4560, 2280, 3300, 675}; // sizes itself to the score afterwards
constexpr Box Label2{5520, 3120, 1455, 615};
constexpr Box Label6{4320, 3840, 1575, 375};
constexpr Box Label7{4320, 4200, 3735, 2055};

// Rounded frames, their borders drawn inside the box.
constexpr Box Shape2{240, 600, 1215, 975}; // around the preview, behind its cells
constexpr int Shape2BorderPixels = 2;
constexpr Box Shape4{4440, 2280, 3495, 735}; // around the score
constexpr int Shape4BorderPixels = 4;

// The walls and the floor of the field.
constexpr Segment Line1{1665, 120, 1665, 6140};
constexpr Segment Line2{4110, 120, 4110, 6140};
constexpr Segment Line3{1665, 6150, 4105, 6150};
constexpr int LinePixels = 2;

// Cells are 255 twips (17 pixels) square at a pitch of 240 (16 pixels), so neighbouring
// borders share one pixel line.
constexpr int CellSize = 255;
constexpr int CellPitch = 240;

// Board cell `index` = coor(x, y) shows column x, row y (row 1 at the bottom).
constexpr Box boardCell(int index) {
    const int column = index % BoardColumns;
    const int rowFromTop = BoardRows - 1 - index / BoardColumns;
    return {1680 + CellPitch * column, 120 + CellPitch * rowFromTop, CellSize, CellSize};
}

// Preview cell `index` = 4 * (j - 1) + i - 1 shows column i, row j of the next piece.
constexpr Box previewCell(int index) {
    return {360 + CellPitch * (index % PreviewColumns), 720 + CellPitch * (index / PreviewColumns),
            CellSize, CellSize};
}
} // namespace game

} // namespace tumblet::ui::layout
