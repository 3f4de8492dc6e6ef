// SPDX-FileCopyrightText: 2027 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
// The language the game speaks: the player's, as the system tells it, in the windows and in
// the boxes, Qt's buttons included.
#include "translations.h"
#include "windows_fixture.h"

#include <QLabel>
#include <QLibraryInfo>
#include <QTest>
#include <QTranslator>

#include <gtest/gtest.h>

namespace tumblet::testing {
namespace {

struct LanguageCase {
    const char* name;
    const char* locale;
    const char* messagesLocale;
    const char* language; // the language each of the list names; none where the list is empty
};

void PrintTo(const LanguageCase& c, std::ostream* out) {
    *out << c.name;
}

class PlayerLanguages : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(PlayerLanguages, FollowTheSystemButCAndEnglishSpeakAsWritten) {
    const LanguageCase& c = GetParam();
    const QStringList languages = ui::playerLanguages(QLocale(QString::fromLatin1(c.locale)),
                                                      QString::fromLatin1(c.messagesLocale));
    const QString language = QString::fromLatin1(c.language);
    if (language.isEmpty()) {
        EXPECT_TRUE(languages.isEmpty()) << languages.join(u' ').toStdString();
        return;
    }
    EXPECT_FALSE(languages.isEmpty());
    for (const QString& each : languages)
        EXPECT_EQ(QLocale(each).language(), QLocale(language).language()) << each.toStdString();
}

const LanguageCase LanguageCases[] = {
    {"Swedish", "sv_SE", "sv_SE.UTF-8", "sv"},
    {"NoMessagesLocaleOnWindows", "fr_FR", "", "fr"},
    {"CLocale", "sv_SE", "C", ""},
    {"CUtf8Locale", "sv_SE", "C.UTF-8", ""},
    {"PosixLocale", "sv_SE", "POSIX", ""},
    {"ModifierOfC", "sv_SE", "C@euro", ""},
    {"EnglishIsAsWritten", "en_GB", "en_GB.UTF-8", ""},
};
INSTANTIATE_TEST_SUITE_P(Cases, PlayerLanguages, ::testing::ValuesIn(LanguageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The game installed for a player whose system speaks `locale`, as the program starts.
class InLanguage : public WindowsTest {
protected:
    // `messages`: the locale of the system's messages, if not `locale`'s.
    void speak(const char* locale, const char* messages = nullptr) {
        previous_ = qgetenv("LC_ALL");
        hadPrevious_ = qEnvironmentVariableIsSet("LC_ALL");
        qputenv("LC_ALL", messages ? QByteArray(messages) : QByteArray(locale) + ".UTF-8");
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        ui::installTranslations();
    }

    void TearDown() override {
        WindowsTest::TearDown();
        // A translator leaves the application as it is deleted.
        qDeleteAll(QCoreApplication::instance()->findChildren<QTranslator*>());
        QLocale::setDefault(QLocale::system());
        if (hadPrevious_)
            qputenv("LC_ALL", previous_);
        else
            qunsetenv("LC_ALL");
    }

private:
    QByteArray previous_;
    bool hadPrevious_ = false;
};

TEST_F(InLanguage, SpanishWindowsAndBoxes) {
    speak("es_ES");
    ui::StartWindow& start = flow->openStartWindow();
    EXPECT_EQ(start.findChild<QPushButton*>("Command1")->text(), "Jugar");
    EXPECT_EQ(start.findChild<QPushButton*>("Command2")->text(), "&Salir");
    EXPECT_EQ(start.windowTitle(), "Mire-Knights - Tumblet"); // a name
    start.findChild<QPushButton*>("Command1")->click();
    settle();
    ui::GameWindow& game = *flow->gameWindow();
    EXPECT_EQ(game.findChild<QLabel*>("Label1")->text(), "Puntos:");
    EXPECT_EQ(game.findChild<QLabel*>("Label5")->text(), "Mire-knights -Tumblet-");
    // Qt's own Spanish: the system's, or on Windows the program's own.
    const bool qtSpeaksSpanish =
        QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_es.qm") ||
        QFile::exists(ui::catalogueFolder() + "/qtbase_es.qm");
    BoxCloser closer([&](QMessageBox& box) {
        EXPECT_EQ(box.text(), "Pausa");
        if (qtSpeaksSpanish) {
            EXPECT_EQ(box.button(QMessageBox::Ok)->text(), "Aceptar");
        }
    });
    QTest::keyClick(&game, Qt::Key_P);
    EXPECT_EQ(closer.boxesSeen(), 1);
    if (!qtSpeaksSpanish)
        GTEST_SKIP() << "Qt's own Spanish (qt6-translations-l10n) is not installed: the box's "
                        "button was not checked";
}

// A language with its country falls back to the language alone, and so does Qt's own text.
TEST_F(InLanguage, CountryFallsBackToItsLanguage) {
    speak("de_AT");
    ui::StartWindow& start = flow->openStartWindow();
    EXPECT_EQ(start.findChild<QPushButton*>("Command1")->text(), "Spielen");
    const QList<QTranslator*> translators =
        QCoreApplication::instance()->findChildren<QTranslator*>();
    ASSERT_FALSE(translators.isEmpty());
    for (const QTranslator* translator : translators)
        EXPECT_EQ(translator->language().section(u'_', 0, 0), u"de")
            << translator->filePath().toStdString();
}

TEST_F(InLanguage, SwedishScoreBox) {
    speak("sv_SE");
    std::optional<QString> text;
    BoxCloser closer([&](QMessageBox& box) { text = box.text(); });
    runEventLoop([&] { blockTheTop(play(2)); }, 10000,
                 [&] { return flow->startWindow() && !flow->gameWindow(); });
    EXPECT_EQ(text, "Du fick 0 poäng");
}

TEST_F(InLanguage, CLocaleSpeaksEnglish) {
#ifdef Q_OS_WIN
    GTEST_SKIP() << "Windows has no locale of the messages: it follows the display language";
#endif
    speak("sv_SE", "C.UTF-8");
    EXPECT_TRUE(QCoreApplication::instance()->findChildren<QTranslator*>().isEmpty());
    ui::StartWindow& start = flow->openStartWindow();
    EXPECT_EQ(start.findChild<QPushButton*>("Command1")->text(), "Play");
}

} // namespace
} // namespace tumblet::testing
