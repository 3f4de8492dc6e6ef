// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QGroupBox>

#include <vector>

class QRadioButton;

namespace tumblet::ui {

// A frame holding a group of option buttons, exactly one of them selected. It draws its caption
// on its top line, a little in from its left edge, breaks the line around the caption and shows
// nothing else but its own background. A screen reader reads the caption as the group's name,
// once as the focus enters the group, and each option by its own text alone.
//
// Under the keyboard the group is one stop of the Tab chain, and Tab or Shift+Tab enter it at
// the selected option. Right and Down select the next option, Left and Up the one before,
// wrapping round at the ends; the focus moves with the selection.
class OptionFrame : public QGroupBox {
    Q_OBJECT

public:
    OptionFrame(const QString& caption, QWidget* parent);

    // Takes `option`, a child of this frame, into the group as its last option; the arrows walk
    // the options in the order they were added.
    void addOption(QRadioButton* option);

    const QString& caption() const { return caption_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static void select(QRadioButton& option, Qt::FocusReason reason);
    void keepTabStopAtSelection();

    QString caption_;
    std::vector<QRadioButton*> options_;
};

} // namespace tumblet::ui
