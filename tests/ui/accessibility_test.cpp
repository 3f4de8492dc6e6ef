// SPDX-FileCopyrightText: 2027 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told of the windows, as Qt's accessibility tells it on every system;
// what reaches the reader over AT-SPI on Linux is tests/accessibility/'s.
#include "accessibility.h"
#include "windows_fixture.h"

#include <QAccessible>
#include <QLabel>
#include <QRegularExpression>
#include <QStringList>
#include <QTranslator>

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

// A text as shown, and as a reader is to say it.
struct Quoting {
    const char* name;
    const char16_t* shown;
    const char16_t* said;
};

void PrintTo(const Quoting& c, std::ostream* out) {
    *out << c.name;
}

class QuoteMarks : public ::testing::TestWithParam<Quoting> {};

TEST_P(QuoteMarks, AreLeftOutOfWhatIsSaid) {
    const Quoting& c = GetParam();
    EXPECT_EQ(ui::withoutQuoteMarks(QString::fromUtf16(c.shown)), QString::fromUtf16(c.said));
}

const Quoting Quotings[] = {
    {"SingleBeforeAFullStop", u"press the 'Down Arrow'. To move", u"press the Down Arrow. To move"},
    {"DoubleAtTheEnd", u"click the \"X\"", u"click the X"},
    {"SwedishRightMarks", u"Tryck på \u201DUppil\u201D för", u"Tryck på Uppil för"},
    {"GermanLowAndHigh", u"mit der \u201ENach-oben-Taste\u201C.", u"mit der Nach-oben-Taste."},
    {"FrenchGuillemetsWithNoBreakSpaces", u"sur \u00AB\u00A0Flèche\u00A0bas\u00A0\u00BB.",
     u"sur Flèche\u00A0bas."},
    {"SpanishGuillemets", u"pulsa \u00ABFlecha\u00A0arriba\u00BB para",
     u"pulsa Flecha\u00A0arriba para"},
    {"SingleGuillemetsAndNarrowSpaces", u"le \u2039\u202FX\u202F\u203A en", u"le X en"},
    {"MarkBoundToTheWordsAround", u"le\u00A0\u00AB\u00A0X\u00A0\u00BB\u00A0en", u"le X en"},
    {"ApostrophesInsideWords", u"en haut de l\u2019écran, it's", u"en haut de l\u2019écran, it's"},
    {"SpacesKept", u"Hint:         To rotate", u"Hint:         To rotate"},
    {"NothingButAMark", u"\u201D", u""},
};
INSTANTIATE_TEST_SUITE_P(Texts, QuoteMarks, ::testing::ValuesIn(Quotings),
                         [](const auto& info) { return std::string(info.param.name); });

// A word: letters and digits, an apostrophe between two of them included.
const QRegularExpression Word(QStringLiteral("[\\p{L}\\p{N}]+(?:['\u2019][\\p{L}\\p{N}]+)*"));
const QRegularExpression AnyQuoteMark(u'[' + QRegularExpression::escape(quoteMarks()) + u']');

QStringList wordsOf(const QString& text) {
    QStringList words;
    for (QRegularExpressionMatchIterator match = Word.globalMatch(text); match.hasNext();)
        words << match.next().captured();
    return words;
}

// The hint and the instructions, in English and in every catalogue, read word for word as
// they show, without a quote mark between the words.
class SpokenInstructions : public ::testing::TestWithParam<std::string> {};

TEST_P(SpokenInstructions, ReadWithoutQuoteMarksWordForWord) {
    QTranslator catalogue;
    if (GetParam() != "en") {
        ASSERT_TRUE(catalogue.load(QStringLiteral("tumblet_") + QString::fromStdString(GetParam()),
                                   ui::catalogueFolder()));
        QCoreApplication::installTranslator(&catalogue);
    }
    Module1 state;
    Random random;
    ui::GameWindow game(state, random);
    QCoreApplication::removeTranslator(&catalogue);
    for (const char* name : {"Label8", "Label7"}) {
        auto& label = control<QLabel>(game, name);
        SCOPED_TRACE(label.text().toStdString());
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(&label);
        ASSERT_NE(read, nullptr);
        const QString said = read->text(QAccessible::Name);
        EXPECT_EQ(wordsOf(said), wordsOf(label.text()));
        EXPECT_FALSE(QString(said).remove(Word).contains(AnyQuoteMark)) << said.toStdString();
    }
}

std::vector<std::string> englishAndCatalogues() {
    std::vector<std::string> all{"en"};
    for (const std::string& language : catalogueLanguages())
        all.push_back(language);
    return all;
}

INSTANTIATE_TEST_SUITE_P(Languages, SpokenInstructions, ::testing::ValuesIn(englishAndCatalogues()),
                         [](const auto& info) { return info.param; });

} // namespace
} // namespace tumblet::testing
