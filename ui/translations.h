// SPDX-FileCopyrightText: 2027 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

namespace tumblet::ui {

// The game's catalogues are built into the program, one for each language, under this folder
// of its resources: tumblet_sv.qm and so on. English is the texts as written and has none.
QString catalogueFolder();

// The languages to look for a catalogue in, best first: the player's, as the system tells
// Qt (LANGUAGE, LC_ALL, LC_MESSAGES and LANG on Linux; the display language on Windows), in
// Qt's names ("sv-SE"), as far as the first English one, which the game speaks as written.
// `messagesLocale` is the locale the system's messages follow (the first of LC_ALL,
// LC_MESSAGES and LANG that is set, empty where none is or on Windows): as for every other
// program, the C locale speaks English whatever LANGUAGE asks.
QStringList playerLanguages(const QLocale& locale, const QString& messagesLocale);

// The locale the system's messages follow, as `playerLanguages` takes it.
QString messagesLocaleOfSystem();

// Installs the game's catalogue and Qt's own (the buttons of the boxes) for the player's
// language, where there is one; without one every text stays as written. Call it once, after
// the QApplication exists and before any window is built.
void installTranslations();

} // namespace tumblet::ui
