// SPDX-FileCopyrightText: 2027 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
// Every text of both windows, in every language the game speaks, measured in its control at the
// layout's sizes, in the game's font and in its stand-in: none may be cut, nor wrap where the
// English does not.
#include "fonts.h"
#include "gamewindow.h"
#include "layout.h"
#include "module1.h"
#include "optionframe.h"
#include "random.h"
#include "startwindow.h"
#include "translations.h"
#include "windows_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTextLayout>
#include <QTranslator>

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tumblet::testing {
namespace {

// How a text sits in its control: whether it needs more than one line, and whether it is cut.
struct Fit {
    QString text;
    bool wraps = false;
    bool cut = false;
    QString measure; // needed against given, for the message
};

QString sizes(int needed, int given) {
    return QStringLiteral("needs %1 px of %2").arg(needed).arg(given);
}

Fit fitOfLabel(const QLabel& label, const QFont& font) {
    const QFontMetrics metrics(font);
    const QRect room = label.contentsRect();
    const int flags = int(label.alignment()) | (label.wordWrap() ? Qt::TextWordWrap : 0);
    const QRect needed =
        metrics.boundingRect(QRect(0, 0, room.width(), 10000), flags, label.text());
    Fit fit{label.text(), false, false, {}};
    fit.wraps = needed.height() > metrics.height();
    // The last line may lose the bottom of its descenders, never more.
    fit.cut = needed.width() > room.width() || needed.height() - metrics.descent() > room.height();
    fit.measure = sizes(needed.width(), room.width()) + QStringLiteral(" across, ") +
                  sizes(needed.height() - metrics.descent(), room.height()) +
                  QStringLiteral(" down");
    return fit;
}

// A button's caption stands in the room the style gives its contents, on one line.
Fit fitOfButton(QAbstractButton& button, const QFont& font) {
    button.setFont(font);
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    const bool radio = qobject_cast<QRadioButton*>(&button) != nullptr;
    const QRect room = button.style()->subElementRect(
        radio ? QStyle::SE_RadioButtonContents : QStyle::SE_PushButtonContents, &option, &button);
    const QRect needed = QFontMetrics(font).boundingRect(
        room, Qt::AlignCenter | Qt::TextShowMnemonic, button.text());
    Fit fit{button.text(), false, false, {}};
    fit.cut = needed.width() > room.width();
    fit.measure = sizes(needed.width(), room.width());
    return fit;
}

// The frame's caption stands on its top line, the same inset from either edge at most.
Fit fitOfCaption(const ui::OptionFrame& frame, const QFont& font) {
    const int needed = QFontMetrics(font).horizontalAdvance(frame.caption());
    const int room = frame.width() - 2 * ui::layout::start::Frame1CaptionInsetPixels;
    Fit fit{frame.caption(), false, false, {}};
    fit.cut = needed > room;
    fit.measure = sizes(needed, room);
    return fit;
}

// The fit of every text of both windows, by the name of its control, in `family`.
std::map<QString, Fit> fitsOfWindows(const QString& family) {
    Module1 state;
    Random random;
    ui::StartWindow start(state, random);
    ui::GameWindow game(state, random);
    std::map<QString, Fit> fits;
    const auto inFamily = [&](QFont font) {
        font.setFamily(family);
        return font;
    };
    for (QWidget* window : {static_cast<QWidget*>(&start), static_cast<QWidget*>(&game)}) {
        for (QLabel* label : window->findChildren<QLabel*>())
            fits[label->objectName()] = fitOfLabel(*label, inFamily(label->font()));
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
            fits[button->objectName()] = fitOfButton(*button, inFamily(button->font()));
        for (ui::OptionFrame* frame : window->findChildren<ui::OptionFrame*>())
            fits[frame->objectName()] = fitOfCaption(*frame, inFamily(frame->font()));
    }
    return fits;
}

// The two families the windows are laid out for, where installed.
QStringList installedFamilies() {
    QStringList found;
    for (const QString& family : {ui::layoutFontFamily(), ui::substituteFontFamily()}) {
        QFont font(family);
        font.setStyleStrategy(QFont::NoFontMerging);
        if (QFontInfo(font).family() == family)
            found.append(family);
    }
    return found;
}

class TextsFit : public ::testing::TestWithParam<std::string> {};

TEST_P(TextsFit, EveryTextFitsItsControl) {
    const QString language = QString::fromStdString(GetParam());
    const QStringList families = installedFamilies();
    if (families.isEmpty())
        GTEST_SKIP() << "neither the game's font nor its stand-in (fonts-comic-neue) is installed";
    if (!families.contains(ui::layoutFontFamily()))
        std::cout << "[   NOTE   ] " << ui::layoutFontFamily().toStdString()
                  << " is not installed: measured in " << families.join(", ").toStdString()
                  << " only\n";
    for (const QString& family : families) {
        SCOPED_TRACE(family.toStdString());
        const std::map<QString, Fit> english = fitsOfWindows(family);
        QTranslator catalogue;
        ASSERT_TRUE(catalogue.load(QStringLiteral("tumblet_") + language, ui::catalogueFolder()));
        QCoreApplication::installTranslator(&catalogue);
        const std::map<QString, Fit> translated = fitsOfWindows(family);
        QCoreApplication::removeTranslator(&catalogue);
        ASSERT_EQ(translated.size(), english.size());
        for (const auto& [name, fit] : translated) {
            const Fit& was = english.at(name);
            const std::string trace = name.toStdString() + " \"" + fit.text.toStdString() +
                                      "\": " + fit.measure.toStdString();
            EXPECT_FALSE(fit.cut && !was.cut) << "cut off in " << trace;
            EXPECT_FALSE(fit.wraps && !was.wraps)
                << "wraps where the English does not in " << trace;
        }
    }
}

// The names a text quotes, each as the places of its opening and closing marks; a mark
// between two letters is an apostrophe.
std::vector<std::pair<qsizetype, qsizetype>> quotedNames(const QString& text) {
    const QString marks = quoteMarks();
    std::vector<qsizetype> found;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const bool apostrophe =
            at > 0 && at + 1 < text.size() && text[at - 1].isLetter() && text[at + 1].isLetter();
        if (marks.contains(text[at]) && !apostrophe)
            found.push_back(at);
    }
    std::vector<std::pair<qsizetype, qsizetype>> names;
    for (std::size_t mark = 0; mark + 1 < found.size(); mark += 2)
        names.emplace_back(found[mark], found[mark + 1]);
    return names;
}

// Where each line after the first begins as `label` wraps its text in `font`.
std::vector<qsizetype> lineBreaks(const QLabel& label, const QFont& font) {
    QTextLayout layout(label.text(), font);
    QTextOption option(label.alignment());
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    std::vector<qsizetype> breaks;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(label.contentsRect().width());
        if (line.textStart() > 0)
            breaks.push_back(line.textStart());
    }
    layout.endLayout();
    return breaks;
}

// A quoted key's name, "« Flèche gauche »", stays whole on its line: a no-break space binds its
// words. It may break at a hyphen, as a German compound does.
TEST_P(TextsFit, QuotedNamesBreakAtNoSpace) {
    const QStringList families = installedFamilies();
    if (families.isEmpty())
        GTEST_SKIP() << "neither the game's font nor its stand-in (fonts-comic-neue) is installed";
    QTranslator catalogue;
    ASSERT_TRUE(catalogue.load(QStringLiteral("tumblet_") + QString::fromStdString(GetParam()),
                               ui::catalogueFolder()));
    QCoreApplication::installTranslator(&catalogue);
    Module1 state;
    Random random;
    const ui::GameWindow game(state, random);
    QCoreApplication::removeTranslator(&catalogue);
    for (const QString& family : families) {
        for (const QLabel* label : game.findChildren<QLabel*>()) {
            QFont font = label->font();
            font.setFamily(family);
            const QString& text = label->text();
            for (const qsizetype at : lineBreaks(*label, font))
                for (const auto& [open, close] : quotedNames(text))
                    EXPECT_FALSE(open < at && at <= close && text[at - 1].isSpace())
                        << family.toStdString() << ": " << label->objectName().toStdString()
                        << " breaks " << text.mid(open, close - open + 1).toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogues, TextsFit, ::testing::ValuesIn(catalogueLanguages()),
                         [](const auto& info) { return info.param; });

// The English measured as the windows are: none of its texts is cut, so that a translation
// cut off is told from an English one.
TEST(EnglishTexts, FitTheirControls) {
    const QStringList families = installedFamilies();
    if (families.isEmpty())
        GTEST_SKIP() << "neither the game's font nor its stand-in (fonts-comic-neue) is installed";
    for (const QString& family : families)
        for (const auto& [name, fit] : fitsOfWindows(family))
            EXPECT_FALSE(fit.cut) << family.toStdString() << ": " << name.toStdString() << " "
                                  << fit.measure.toStdString();
}

} // namespace
} // namespace tumblet::testing
