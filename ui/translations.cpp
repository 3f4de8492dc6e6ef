// SPDX-FileCopyrightText: 2027 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
#include "translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdlib>
#include <optional>

namespace tumblet::ui {

QString catalogueFolder() {
    return QStringLiteral(":/i18n");
}

QString messagesLocaleOfSystem() {
#ifdef Q_OS_WIN
    return {};
#else
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0')
            return QString::fromLocal8Bit(value);
    }
    return {};
#endif
}

QStringList playerLanguages(const QLocale& locale, const QString& messagesLocale) {
    const QString base = messagesLocale.section(u'.', 0, 0).section(u'@', 0, 0);
    if (base == u"C" || base == u"POSIX")
        return {};
    // English is the texts as written: a language the player puts after it is never spoken.
    QStringList languages;
    for (const QString& language : locale.uiLanguages()) {
        if (QLocale(language).language() == QLocale::English)
            break;
        languages.append(language);
    }
    return languages;
}

void installTranslations() {
    QCoreApplication* app = QCoreApplication::instance();
    // The first of the player's languages that the game speaks decides. Qt looks for each in
    // its forms from the most precise down, so that "sv-FI" finds the Swedish catalogue.
    auto* game = new QTranslator(app);
    std::optional<QLocale> spoken;
    for (const QString& language : playerLanguages(QLocale(), messagesLocaleOfSystem())) {
        if (game->load(QLocale(language), QStringLiteral("tumblet"), QStringLiteral("_"),
                       catalogueFolder())) {
            spoken = QLocale(language);
            break;
        }
    }
    if (!spoken) {
        delete game;
        return;
    }
    QCoreApplication::installTranslator(game);
    // Qt's own texts in the same language: from the system's Qt where it ships them, else
    // from those built in beside the game's.
    auto* qt = new QTranslator(app);
    const QString qtbase = QStringLiteral("qtbase");
    const QString separator = QStringLiteral("_");
    if (qt->load(*spoken, qtbase, separator, QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        qt->load(*spoken, qtbase, separator, catalogueFolder()))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
}

} // namespace tumblet::ui
