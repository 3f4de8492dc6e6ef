// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts.h"

#include <QFontDatabase>

namespace tumblet::ui {

QString layoutFontFamily() {
    return QStringLiteral("Comic Sans MS");
}
QString substituteFontFamily() {
    return QStringLiteral("Comic Neue");
}

void substituteMissingFonts() {
    if (!QFontDatabase::hasFamily(layoutFontFamily()))
        QFont::insertSubstitution(layoutFontFamily(), substituteFontFamily());
}

QFont layoutFont(qreal points, bool bold) {
    QFont font(layoutFontFamily());
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace tumblet::ui
