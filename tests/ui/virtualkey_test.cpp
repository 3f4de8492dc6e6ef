// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
// Qt keys to the virtual-key codes the game's key handler reads.
#include "virtualkey.h"

#include <gtest/gtest.h>

#include <string>

namespace tumblet::testing {
namespace {

// One row of the table: a Qt key, the modifiers reported with it, and the virtual-key code
// expected for the pair.
struct KeyCase {
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    int code;
};

// GoogleTest finds this by argument type, and PrintToStringParamName makes the text the test's
// name, so it may hold only letters, digits and underscores. The modifiers keep names unique: P
// alone gives Qt80_Modifiers0, P with Shift Qt80_Modifiers33554432.
void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << "Qt" << c.qtKey << "_Modifiers" << c.modifiers.toInt();
}

class VirtualKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(VirtualKeyTest, GivesTheCodeOfTheKey) {
    // The modifiers matter to the result: Left stays 37 under Ctrl and Alt, but the keypad flag
    // turns 5 into 101, outside the 48 to 57 of the digit row.
    EXPECT_EQ(ui::virtualKeyCode(GetParam().qtKey, GetParam().modifiers), GetParam().code);
}

constexpr Qt::KeyboardModifiers None = Qt::NoModifier;

// A new row needs a key and modifiers not yet paired here, since duplicate test names are refused.
// Qt reports a shifted key as its character, so Key_Exclam must lead back to 49, the code of the 1
// key.
INSTANTIATE_TEST_SUITE_P(
    Keys, VirtualKeyTest,
    ::testing::Values(
        // The game's keys, with and without modifiers.
        KeyCase{Qt::Key_Left, None, 37}, KeyCase{Qt::Key_Up, None, 38},
        KeyCase{Qt::Key_Right, None, 39}, KeyCase{Qt::Key_Down, None, 40},
        KeyCase{Qt::Key_P, None, 80}, KeyCase{Qt::Key_P, Qt::ShiftModifier, 80},
        KeyCase{Qt::Key_Left, Qt::ControlModifier | Qt::AltModifier, 37},
        KeyCase{Qt::Key_Down, Qt::KeypadModifier, 40},
        // Other keys keep their own codes.
        KeyCase{Qt::Key_A, None, 65}, KeyCase{Qt::Key_Z, None, 90}, KeyCase{Qt::Key_0, None, 48},
        KeyCase{Qt::Key_9, None, 57}, KeyCase{Qt::Key_Space, None, 32},
        KeyCase{Qt::Key_Return, None, 13}, KeyCase{Qt::Key_Enter, Qt::KeypadModifier, 13},
        KeyCase{Qt::Key_Escape, None, 27}, KeyCase{Qt::Key_Tab, None, 9},
        KeyCase{Qt::Key_Backspace, None, 8}, KeyCase{Qt::Key_Shift, Qt::ShiftModifier, 16},
        KeyCase{Qt::Key_Control, None, 17}, KeyCase{Qt::Key_Alt, None, 18},
        KeyCase{Qt::Key_Home, None, 36}, KeyCase{Qt::Key_Delete, None, 46},
        KeyCase{Qt::Key_F1, None, 112}, KeyCase{Qt::Key_F12, None, 123},
        KeyCase{Qt::Key_5, Qt::KeypadModifier, 101}, KeyCase{Qt::Key_Plus, Qt::KeypadModifier, 107},
        KeyCase{Qt::Key_Exclam, None, 49}, KeyCase{Qt::Key_Colon, None, 186},
        KeyCase{Qt::Key_Comma, None, 188}, KeyCase{Qt::Key_Apostrophe, None, 222},
        // A key without a code.
        KeyCase{Qt::Key_unknown, None, 0}),
    ::testing::PrintToStringParamName());

TEST(ShiftState, CombinesShiftCtrlAndAlt) {
    EXPECT_EQ(ui::shiftState(Qt::NoModifier), 0);
    EXPECT_EQ(ui::shiftState(Qt::ShiftModifier), 1);
    EXPECT_EQ(ui::shiftState(Qt::ControlModifier), 2);
    EXPECT_EQ(ui::shiftState(Qt::AltModifier), 4);
    // Each modifier has its own bit, so all three together give 1 + 2 + 4 = 7.
    EXPECT_EQ(ui::shiftState(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier), 7);
    // The keypad flag must add no bit.
    EXPECT_EQ(ui::shiftState(Qt::KeypadModifier), 0);
}

} // namespace
} // namespace tumblet::testing
