// SPDX-FileCopyrightText: 2027 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
#include "translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <algorithm>
#include <cstdlib>

namespace tumblet::ui {

namespace {

// Loads the first catalogue named `prefix` + a language of `languages` found in `folder`, and
// returns that language; empty where none is found.
QString load(QTranslator& translator, const QStringList& languages, const QString& prefix,
             const QString& folder) {
    for (const QString& language : languages) {
        if (translator.load(prefix + language, folder))
            return language;
    }
    return {};
}

} // namespace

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
    QStringList languages;
    for (QString language : locale.uiLanguages()) {
        language.replace(u'-', u'_');
        // A language with its country falls back to the language alone ("sv_FI", "sv").
        for (const QString& candidate : {language, language.section(u'_', 0, 0)}) {
            if (!languages.contains(candidate))
                languages.append(candidate);
        }
    }
    return languages;
}

void installTranslations() {
    QCoreApplication* app = QCoreApplication::instance();
    const QStringList languages = playerLanguages(QLocale(), messagesLocaleOfSystem());
    // The first language the game speaks decides; the player's preference for one the game
    // does not speak, English included, leaves its texts as written.
    const auto english = std::find_if(languages.begin(), languages.end(),
                                      [](const QString& l) { return l.startsWith(u"en"); });
    const QStringList before(languages.begin(), english);
    auto* game = new QTranslator(app);
    const QString spoken = load(*game, before, QStringLiteral("tumblet_"), catalogueFolder());
    if (spoken.isEmpty()) {
        delete game;
        return;
    }
    QCoreApplication::installTranslator(game);
    // Qt's own texts in the same language: from the system's Qt where it ships them, else
    // from those built in beside the game's.
    auto* qt = new QTranslator(app);
    const QString qtCatalogue = QStringLiteral("qtbase_") + spoken;
    if (qt->load(qtCatalogue, QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        qt->load(qtCatalogue, catalogueFolder()))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
}

} // namespace tumblet::ui
