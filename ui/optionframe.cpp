// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
#include "optionframe.h"

#include "layout.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QRadioButton>

#include <algorithm>
#include <iterator>

namespace tumblet::ui {

namespace {

// +1 for the keys that go to the next option, -1 for those that go back, 0 for any other key.
int arrowStep(int key) {
    switch (key) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        return 1;
    case Qt::Key_Left:
    case Qt::Key_Up:
        return -1;
    default:
        return 0;
    }
}

// An etched line around `box`: a shadow line with a light one just inside and below it.
void drawEtchedBox(QPainter& painter, const QRect& box, const QPalette& colours) {
    painter.setPen(colours.color(QPalette::Dark));
    painter.drawRect(box.adjusted(0, 0, -2, -2));
    painter.setPen(colours.color(QPalette::Light));
    painter.drawRect(box.adjusted(1, 1, -1, -1));
}

} // namespace

// The caption is not the group box's title: Qt makes a titled group box the label of every
// control in it, and a screen reader would say the caption before each option as well as once
// as the focus enters the group. The group is named by it instead.
OptionFrame::OptionFrame(const QString& caption, QWidget* parent)
    : QGroupBox(parent), caption_(caption) {
    setAccessibleName(caption_);
}

void OptionFrame::addOption(QRadioButton* option) {
    options_.push_back(option);
    option->installEventFilter(this);
    connect(option, &QAbstractButton::toggled, this, &OptionFrame::keepTabStopAtSelection);
    keepTabStopAtSelection();
}

// Only the selected option takes the focus from Tab; the mouse can still give it to any.
void OptionFrame::keepTabStopAtSelection() {
    for (QRadioButton* option : options_)
        option->setFocusPolicy(option->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

// Selects as a click on the option does, and moves the focus along.
void OptionFrame::select(QRadioButton& option, Qt::FocusReason reason) {
    option.click();
    option.setFocus(reason);
}

bool OptionFrame::eventFilter(QObject* watched, QEvent* event) {
    // Qt's option button makes itself its group's Tab stop as it takes the focus, even from a
    // mouse press that is dragged off it and selects nothing; as the focus leaves it, the stop
    // goes back to the selected option.
    if (event->type() == QEvent::FocusOut)
        keepTabStopAtSelection();
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int step = arrowStep(key);
        const auto at = std::find(options_.begin(), options_.end(), watched);
        // GNOME's theme makes Enter press the focused button, as Space does, and an option
        // would take it for itself; on an option Enter belongs to the window, as elsewhere.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && at != options_.end()) {
            QCoreApplication::sendEvent(window(), event);
            return true;
        }
        if (step != 0 && at != options_.end()) {
            const auto count = std::ssize(options_);
            const auto next = (at - options_.begin() + step + count) % count;
            select(*options_[static_cast<std::size_t>(next)],
                   step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return QGroupBox::eventFilter(watched, event);
}

// The background is filled already; the line goes round the frame at half the caption's
// height, broken where the caption stands.
void OptionFrame::paintEvent(QPaintEvent*) {
    namespace L = layout::start;
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const QRect caption(L::Frame1CaptionInsetPixels, 0, metrics.horizontalAdvance(caption_),
                        metrics.height());
    const int line = caption.top() + caption.height() / 2;
    const QRect gap = caption.adjusted(-L::Frame1CaptionGapPixels, 0, L::Frame1CaptionGapPixels, 0);
    painter.setClipRegion(QRegion(rect()).subtracted(gap));
    drawEtchedBox(painter, QRect(0, line, width(), height() - line), palette());
    painter.setClipping(false);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(caption, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption_);
}

} // namespace tumblet::ui
