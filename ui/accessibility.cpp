// SPDX-FileCopyrightText: 2027 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility.h"

#include "cellgrid.h"
#include "gamewindow.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QLabel>

#include <functional>
#include <utility>

namespace tumblet::ui {

namespace {

constexpr const char* ValueProperty = "tumbletReadAsValue";

// Works out a widget's description when a reader asks; a child of the widget it describes.
class Describer : public QObject {
public:
    Describer(QWidget& widget, std::function<QString()> describe)
        : QObject(&widget), describe_(std::move(describe)) {}
    QString describe() const { return describe_(); }

private:
    std::function<QString()> describe_;
};

const Describer* describerOf(const QObject* object) {
    for (const QObject* child : object->children())
        if (const auto* describer = dynamic_cast<const Describer*>(child))
            return describer;
    return nullptr;
}

// A widget with a role of the game's choosing, described on demand where describeOnDemand()
// asked for it.
class DescribedWidget : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Description)
            if (const Describer* describer = describerOf(object()))
                return describer->describe();
        return QAccessibleWidget::text(kind);
    }
};

// A label whose text is a number: a label to the reader, named by that number and with it as
// its value. Named by its buddy's label, as Qt names it, the flat review of a reader would say
// that label twice and never the number, which only the value holds.
class ValueLabel : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit ValueLabel(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value || kind == QAccessible::Name)
            return label().text();
        return QAccessibleWidget::text(kind);
    }

    QVariant currentValue() const override { return label().text().toLongLong(); }
    void setCurrentValue(const QVariant&) override {} // the game sets it, never the reader
    QVariant maximumValue() const override { return {}; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    const QLabel& label() const { return *static_cast<const QLabel*>(object()); }
};

QAccessibleInterface* accessibleOf(const QString& /*className*/, QObject* object) {
    // A plain widget reads as a "filler": the game window is a window, the grids pictures.
    if (auto* game = qobject_cast<GameWindow*>(object); game && game->isWindow())
        return new DescribedWidget(game, QAccessible::Window);
    if (auto* grid = qobject_cast<CellGrid*>(object))
        return new DescribedWidget(grid, QAccessible::Graphic);
    if (auto* label = qobject_cast<QLabel*>(object);
        label && label->property(ValueProperty).toBool())
        return new ValueLabel(label);
    return nullptr;
}

// The quote marks of the languages the game speaks, and of those that quote alike: the two of
// ASCII, the low ones that open a German quotation (‚ „) and every mark Unicode counts as an
// opening or a closing quote (“ ” ‘ ’ « » ‹ ›).
bool isQuoteMark(QChar c) {
    return c == u'"' || c == u'\'' || c == u'\u201A' || c == u'\u201E' ||
           c.category() == QChar::Punctuation_InitialQuote ||
           c.category() == QChar::Punctuation_FinalQuote;
}

bool isNoBreakSpace(QChar c) {
    return c == u'\u00A0' || c == u'\u202F';
}

bool betweenWordCharacters(QChar before, QChar after) {
    return before.isLetterOrNumber() && after.isLetterOrNumber();
}

} // namespace

void installAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(&accessibleOf);
        return true;
    }();
    (void)installed;
}

void readAsValue(QLabel& label) {
    label.setProperty(ValueProperty, true);
}

void valueChanged(QLabel& label) {
    if (!QAccessible::isActive())
        return;
    QAccessibleValueChangeEvent event(&label, label.text().toLongLong());
    QAccessible::updateAccessibility(&event);
}

void describeOnDemand(QWidget& widget, std::function<QString()> describe) {
    delete describerOf(&widget);
    new Describer(widget, std::move(describe));
}

void announce(QWidget& source, const QString& message) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Rare (a cleared row), so sent whether a reader listens or not: Qt passes it on only to
    // one that does.
    QAccessibleAnnouncementEvent event(&source, message);
    event.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
    QAccessible::updateAccessibility(&event);
#else
    // A description changed on the focused window would reach the reader, but some readers
    // fail on it: the window's description, read on demand, says the score instead.
    (void)source;
    (void)message;
#endif
}

QString withoutQuoteMarks(const QString& text) {
    QString said;
    said.reserve(text.size());
    for (qsizetype at = 0; at < text.size(); ++at) {
        const bool last = at + 1 == text.size();
        const bool inWord = at > 0 && !last && betweenWordCharacters(text[at - 1], text[at + 1]);
        if (!isQuoteMark(text[at]) || inWord) {
            said += text[at];
            continue;
        }
        // The mark goes with the no-break spaces either side of it, and a plain space keeps
        // apart the words it stood between.
        while (!said.isEmpty() && isNoBreakSpace(said.back()))
            said.chop(1);
        while (at + 1 < text.size() && isNoBreakSpace(text[at + 1]))
            ++at;
        if (!said.isEmpty() && at + 1 < text.size() &&
            betweenWordCharacters(said.back(), text[at + 1]))
            said += u' ';
    }
    return said;
}

void readWithoutQuoteMarks(QLabel& label) {
    label.setAccessibleName(withoutQuoteMarks(label.text()));
}

} // namespace tumblet::ui
