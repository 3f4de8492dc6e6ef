// SPDX-FileCopyrightText: 2027 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told of the windows, as Qt's accessibility tells it on every system;
// what reaches the reader over AT-SPI on Linux is tests/accessibility/'s.
#include "windows_fixture.h"

#include <QAccessible>
#include <QStringList>

#include <gtest/gtest.h>

namespace tumblet::testing {
namespace {

QStringList namesOf(const QList<std::pair<QAccessibleInterface*, QAccessible::Relation>>& all) {
    QStringList names;
    for (const auto& [target, relation] : all)
        names << target->text(QAccessible::Name);
    return names;
}

// The group is named by its caption, which a reader says once as the focus enters it; each
// option is read by its own text, with nothing labelling it.
TEST_F(WindowsTest, DifficultiesAreNamedOnceByTheirGroup) {
    ui::StartWindow& start = flow->openStartWindow();
    QAccessibleInterface* frame =
        QAccessible::queryAccessibleInterface(start.findChild<QWidget*>("Frame1"));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->role(), QAccessible::Grouping);
    EXPECT_EQ(frame->text(QAccessible::Name), "Difficulty Level:");
    EXPECT_EQ(namesOf(frame->relations(QAccessible::Labelled)), QStringList());
    const QStringList captions = {"Easy", "Medium", "Hard"};
    for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE(captions[index].toStdString());
        QAccessibleInterface* option = QAccessible::queryAccessibleInterface(option1(start, index));
        ASSERT_NE(option, nullptr);
        EXPECT_EQ(option->role(), QAccessible::RadioButton);
        EXPECT_EQ(option->text(QAccessible::Name), captions[index]);
        EXPECT_EQ(option->parent()->object(), frame->object());
        EXPECT_EQ(namesOf(option->relations(QAccessible::Label)), QStringList());
    }
}

} // namespace
} // namespace tumblet::testing
