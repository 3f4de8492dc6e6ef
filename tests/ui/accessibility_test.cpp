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
#include <QTest>
#include <QTranslator>

#include <vector>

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

// A game stopped after its first tick (playStoppedAfterTheFirstTick), read by ear.
class ReadByEarTest : public WindowsTest {
protected:
    ui::GameWindow* game = nullptr;

    void SetUp() override {
        WindowsTest::SetUp();
        if (IsSkipped())
            return;
        playStoppedAfterTheFirstTick(game);
    }

    static QAccessibleInterface* read(QObject* object) {
        QAccessibleInterface* found = QAccessible::queryAccessibleInterface(object);
        if (found == nullptr)
            throw std::logic_error("nothing for a reader there");
        return found;
    }
    QString description(QObject* object) const {
        return read(object)->text(QAccessible::Description);
    }
    QLabel* score() const { return game->findChild<QLabel*>("Label3"); }

    // `rows` full rows at the bottom of Board, as they stand before a landing is scored.
    void fillBottomRows(int rows) {
        for (int y = 1; y <= rows; ++y)
            for (int x = 1; x <= BoardColumns; ++x)
                state.Board(x, y) = Filled;
    }

    // The piece dropped, and the tick that scores its landing.
    void land() {
        QTest::keyClick(game, Qt::Key_Down);
        QMetaObject::invokeMethod(&timer1(*game), "timeout");
    }
};

// The flat review says "Score:" and then the number: the score label is named by its number
// and still labelled by "Score:"; the game window, asked, describes the score.
TEST_F(ReadByEarTest, ScoreIsReadByItsNumberAndInTheWindowsDescription) {
    QAccessibleInterface* number = read(score());
    EXPECT_EQ(number->text(QAccessible::Name), "0");
    EXPECT_EQ(namesOf(number->relations(QAccessible::Label)), QStringList{"Score:"});
    EXPECT_EQ(description(game), "Score: 0.");
    land();
    EXPECT_EQ(number->text(QAccessible::Name), "10");
    EXPECT_EQ(number->text(QAccessible::Value), "10");
    EXPECT_EQ(description(game), "Score: 10.");
    // A cleared row scores after the landing, in the same tick: the description has both.
    fillBottomRows(1);
    land();
    EXPECT_EQ(number->text(QAccessible::Name), "170");
    EXPECT_EQ(description(game), "Score: 170.");
}

// The field and the preview describe what they show as they are asked, with no event.
TEST_F(ReadByEarTest, FieldAndPreviewDescribeThePiecesAndTheStack) {
    // The T standing with its bar to the right (..X. / .XX. / ..X.), matrix columns 2 and 3.
    state.Fig = {};
    for (auto [i, j] : {std::pair{3, 1}, {2, 2}, {3, 2}, {3, 3}})
        state.Fig(i, j) = Filled;
    state.FigType = 5;
    state.FigX = 7;
    state.NextType = 1;
    state.Board = {};
    EXPECT_EQ(description(&shape1(*game)), "Falling: T in column 8. Stack height: 0.");
    EXPECT_EQ(description(&shape3(*game)), "Next piece: square");
    state.Board(BoardColumns, 4) = Filled;
    state.NextType = 6;
    EXPECT_EQ(description(&shape1(*game)), "Falling: T in column 8. Stack height: 4.");
    EXPECT_EQ(description(&shape3(*game)), "Next piece: step");
    // Landed, until the next spawn.
    state.FigType = 0;
    EXPECT_EQ(description(&shape1(*game)), "Stack height: 4.");
}

// The descriptions speak the player's language, the shapes' names included.
TEST_F(ReadByEarTest, DescriptionsAreTranslated) {
    QTranslator catalogue;
    ASSERT_TRUE(catalogue.load(QStringLiteral("tumblet_sv"), ui::catalogueFolder()));
    QCoreApplication::installTranslator(&catalogue);
    state.NextType = 4;
    state.FigType = 0;
    state.Board = {};
    const QStringList said = {description(game), description(&shape1(*game)),
                              description(&shape3(*game))};
    QCoreApplication::removeTranslator(&catalogue);
    EXPECT_EQ(said, (QStringList{"Poäng: 0.", "Stapelns höjd: 0.", "Nästa bit: spegelvänt L"}));
}

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
// What the game window announces, as Qt hands it to a reader: recorded by an update handler,
// which Qt calls on every platform, the offscreen one too.
class AnnouncementsTest : public ReadByEarTest {
protected:
    static inline std::vector<QString> heard;

    void SetUp() override {
        ReadByEarTest::SetUp();
        if (IsSkipped())
            return;
        heard.clear();
        previous_ = QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
            if (event->type() != QAccessible::Announcement)
                return;
            const auto* said = static_cast<QAccessibleAnnouncementEvent*>(event);
            EXPECT_EQ(said->politeness(), QAccessible::AnnouncementPoliteness::Polite);
            heard.push_back(said->message());
        });
    }

    void TearDown() override {
        QAccessible::installUpdateHandler(previous_);
        ReadByEarTest::TearDown();
    }

private:
    QAccessible::UpdateHandler previous_ = nullptr;
};

// A landing alone says nothing; a cleared row says the score once, however many rows went.
TEST_F(AnnouncementsTest, ScoreIsAnnouncedOnceWhenRowsClearNotOnEveryLanding) {
    land();
    land();
    EXPECT_EQ(heard, std::vector<QString>());
    fillBottomRows(1);
    land();
    EXPECT_EQ(heard, std::vector<QString>{"Score: 180."});
    heard.clear();
    fillBottomRows(2);
    land();
    EXPECT_EQ(heard, std::vector<QString>{"Score: 490."});
}
#endif

} // namespace
} // namespace tumblet::testing
