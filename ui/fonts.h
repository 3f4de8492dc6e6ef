// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>

namespace tumblet::ui {

// The family both windows are laid out in, and the open family that stands in for it where it
// is not installed: it has the same hand-lettered look and close enough widths for the texts
// to keep fitting their labels.
QString layoutFontFamily();
QString substituteFontFamily();

// Maps the layout family to the substitute when the layout family is missing. Call it once,
// after the QApplication exists and before any window is built.
void substituteMissingFonts();

// The layout family in a size, regular or bold.
QFont layoutFont(qreal points, bool bold = false);

} // namespace tumblet::ui
