// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
#include "startwindow.h"

#include "fonts.h"
#include "icon.h"
#include "layout.h"
#include "optionframe.h"
#include "palette.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace tumblet::ui {

namespace {

namespace L = layout::start;
using palette::Background;

// The options of Option1, in index order: the easiest in red, the hardest in green.
struct Option {
    const char* caption;
    QColor colour;
};

const Option Options[Difficulties] = {
    {QT_TRANSLATE_NOOP("tumblet::ui::StartWindow", "Easy"), palette::Red},
    {QT_TRANSLATE_NOOP("tumblet::ui::StartWindow", "Medium"), palette::Orange},
    {QT_TRANSLATE_NOOP("tumblet::ui::StartWindow", "Hard"), palette::Green},
};

void setColours(QWidget& widget, const QColor& text) {
    QPalette colours = widget.palette();
    colours.setColor(QPalette::Window, Background);
    colours.setColor(QPalette::Button, Background);
    if (text.isValid()) {
        colours.setColor(QPalette::WindowText, text);
        colours.setColor(QPalette::ButtonText, text);
    }
    widget.setPalette(colours);
    widget.setAutoFillBackground(true);
}

} // namespace

StartWindow::StartWindow(Module1& state, Random& random)
    : QDialog(nullptr, layout::FixedWindowFlags), procedures_(state, random) {
    setModal(false);
    // The window's title and the game's name are names, the same in every language.
    setWindowTitle(QStringLiteral("Mire-Knights - Tumblet"));
    setWindowIcon(firecrackerIcon());
    setFixedSize(layout::toPixels(L::Client).size());
    setFont(layoutFont(9.75));
    setColours(*this, QColor());

    auto* title = new QLabel(QStringLiteral("Mire-Knights -Tumblet-"), this);
    title->setObjectName(QStringLiteral("Label1"));
    title->setGeometry(layout::toPixels(L::Label1));
    title->setFont(layoutFont(27.75, true));
    title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    title->setWordWrap(true);
    setColours(*title, palette::Red);

    buildDifficulty();

    quit_ = new QPushButton(tr("&Quit"), this);
    quit_->setObjectName(QStringLiteral("Command2"));
    quit_->setGeometry(layout::toPixels(L::Command2));
    play_ = new QPushButton(tr("Play"), this);
    play_->setObjectName(QStringLiteral("Command1"));
    play_->setGeometry(layout::toPixels(L::Command1));
    for (QPushButton* button : {quit_, play_}) {
        button->setFont(layoutFont(12));
        setColours(*button, QColor());
    }
    play_->setDefault(true);
    connect(play_, &QPushButton::clicked, this, &StartWindow::Command1_Click);
    connect(quit_, &QPushButton::clicked, this, &StartWindow::Command2_Click);

    // Command1, Command2, then the options from the hardest, of which Tab stops only at the
    // selected one; the label and the frame take no focus, so "Play" holds it when the window
    // opens.
    setTabOrder(play_, quit_);
    setTabOrder(quit_, options_[2]);
    setTabOrder(options_[2], options_[1]);
    setTabOrder(options_[1], options_[0]);
    play_->setFocus(Qt::OtherFocusReason);
}

void StartWindow::buildDifficulty() {
    auto* frame = new OptionFrame(tr("Difficulty Level:"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(layout::toPixels(L::Frame1));
    setColours(*frame, QColor());
    for (int index = 0; index < Difficulties; ++index) {
        const Option& d = Options[index];
        auto* option = new QRadioButton(tr(d.caption), frame);
        option->setObjectName(QStringLiteral("Option1(%1)").arg(index));
        option->setGeometry(layout::toPixels(L::Option1[index]));
        option->setFont(layoutFont(12));
        setColours(*option, d.colour);
        frame->addOption(option);
        options_[index] = option;
    }
    options_[0]->setChecked(true);
}

void StartWindow::Form_Load() {
    procedures_.Form_Load();
}

void StartWindow::Command1_Click() {
    std::array<bool, Difficulties> selected{};
    for (int index = 0; index < Difficulties; ++index)
        selected[index] = options_[index]->isChecked();
    procedures_.storeDelay(selected);
    emit playRequested();
}

void StartWindow::Command2_Click() {
    emit quitRequested();
}

// A dialog would close on Escape; this window has no cancel button, so Escape does nothing.
void StartWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace tumblet::ui
