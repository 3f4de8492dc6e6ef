// SPDX-FileCopyrightText: 2027 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

class QLabel;
class QWidget;

namespace tumblet::ui {

// What a screen reader is told of the game window beyond Qt's own account: the window reads as
// a window, the cell grids as pictures, and a label marked by readAsValue() as a value that
// changes. Installed once, by the first game window.
void installAccessibility();

// Marks `label`, whose text is a number, to be read as a value: the number is its name as well,
// so that a reader going through the window says it after the label whose buddy it is, and its
// changes are told through valueChanged().
void readAsValue(QLabel& label);

// Tells a screen reader that the value of `label` has changed.
void valueChanged(QLabel& label);

// Describes `widget` to a screen reader by what `describe` gives at the moment the reader asks:
// the description follows the game, and no event tells the reader of each change.
void describeOnDemand(QWidget& widget, std::function<QString()> describe);

// Has a screen reader say `message` once it has finished what it is saying, where Qt can tell
// it so (from 6.8); elsewhere a reader finds the same in the descriptions, when it asks.
void announce(QWidget& source, const QString& message);

// `text` as a screen reader is to say it: without the quote marks around the names of keys and
// controls, which a reader speaks ("right quote") at its usual level of punctuation. A mark
// inside a word, as an apostrophe is, stays; the no-break spaces that bind a mark to its word
// go with it, and leaving a mark out never joins two words.
QString withoutQuoteMarks(const QString& text);

// Names `label` by its text as withoutQuoteMarks() gives it; the label shows its text as it is.
void readWithoutQuoteMarks(QLabel& label);

} // namespace tumblet::ui
