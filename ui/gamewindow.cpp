// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gamewindow.h"

#include "accessibility.h"
#include "cellgrid.h"
#include "fonts.h"
#include "icon.h"
#include "layout.h"
#include "palette.h"
#include "pieces.h"
#include "readout.h"
#include "virtualkey.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QString>
#include <QTimer>
#include <QWindow>

#include <iterator>

namespace tumblet::ui {

namespace {

namespace L = layout::game;
using palette::Background;
using palette::Green;
using palette::Red;

// How each label looks. A caption too long for its label wraps at spaces; what does not fit
// its height is cut off. The captions are in the player's language, but for the game's names.
struct LabelLook {
    const char* name;
    layout::Box place;
    const char* caption; // in the game window's catalogue, but for the names
    QColor colour;       // invalid: the system's text colour
    bool opaque;
    qreal points;
    bool bold;
    Qt::Alignment alignment;
};

const LabelLook Labels[] = {
    {"Label4", L::Label4, QT_TRANSLATE_NOOP("tumblet::ui::GameWindow", "Next:"), QColor(), false,
     12, false, Qt::AlignLeft},
    {"Label8", L::Label8,
     QT_TRANSLATE_NOOP("tumblet::ui::GameWindow",
                       "Hint:         To rotate the object press the 'Up Arrow'"),
     Red, true, 9.75, true, Qt::AlignLeft},
    {"Label5", L::Label5, "Mire-knights -Tumblet-", Red, true, 27.75, true, Qt::AlignHCenter},
    {"Label1", L::Label1, QT_TRANSLATE_NOOP("tumblet::ui::GameWindow", "Score:"), Green, true,
     27.75, true, Qt::AlignLeft},
    {"Label2", L::Label2, "Voltanea -Tumblet-", Red, true, 12, true, Qt::AlignHCenter},
    {"Label6", L::Label6, QT_TRANSLATE_NOOP("tumblet::ui::GameWindow", "Instructions:"), Red, true,
     12, true, Qt::AlignLeft},
    {"Label7", L::Label7,
     QT_TRANSLATE_NOOP(
         "tumblet::ui::GameWindow",
         "   To place peice directly on the spot it is hovering over, press the 'Down Arrow'. To "
         "move peice from side to side press the 'Left Arrow' to move left, and the 'Right Arrow' "
         "to move right. To exit the game click the 'X' at the top of the screen."),
     Red, true, 9.75, true, Qt::AlignLeft},
};

// The score does not wrap: it grows to fit the score instead.
const LabelLook ScoreLabel{"Label3", L::Label3, "0", Red, false, 24, true, Qt::AlignLeft};

// `value`: the label shows a number, which a screen reader is to read as a value.
QLabel* addLabel(QWidget& window, const LabelLook& look, const QString& caption,
                 bool value = false) {
    auto* label = new QLabel(&window);
    // Marked before it has a text: a screen reader asks for a label as soon as its text is set.
    if (value)
        readAsValue(*label);
    label->setText(caption);
    // The hint and the instructions quote the keys' names; a reader says them unquoted.
    if (!value)
        readWithoutQuoteMarks(*label);
    label->setObjectName(QString::fromUtf8(look.name));
    label->setGeometry(layout::toPixels(look.place));
    label->setFont(layoutFont(look.points, look.bold));
    label->setAlignment(look.alignment | Qt::AlignTop);
    label->setTextFormat(Qt::PlainText);
    label->setFocusPolicy(Qt::NoFocus);
    QPalette colours = label->palette();
    if (look.colour.isValid())
        colours.setColor(QPalette::WindowText, look.colour);
    colours.setColor(QPalette::Window, Background);
    label->setPalette(colours);
    label->setAutoFillBackground(look.opaque);
    label->setWordWrap(true);
    return label;
}

// Timer1's interval as laid out; the new game sets it to the difficulty's at once.
constexpr int LaidOutInterval = 300;

std::vector<QRect> cellRects(int count, layout::Box (*cell)(int)) {
    std::vector<QRect> rects;
    rects.reserve(static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index)
        rects.push_back(layout::toPixels(cell(index)));
    return rects;
}

// A rounded frame whose border of `width` pixels lies inside `box`.
void drawFrame(QPainter& painter, layout::Box box, int width, const QColor& colour,
               const QBrush& fill) {
    const QRectF outer = layout::toPixels(box);
    const QRectF path = outer.adjusted(width / 2.0, width / 2.0, -width / 2.0, -width / 2.0);
    const qreal radius = std::min(outer.width(), outer.height()) / 8;
    painter.setPen(QPen(colour, width));
    painter.setBrush(fill);
    painter.drawRoundedRect(path, radius, radius);
}

// A message box of the game window, centred on it, frames included. Qt offsets a dialog from
// its parent's centre by the frame of some window on the screen, which on Windows leaves the
// box off centre; the box's own frame is known once its native window exists, before it shows.
class CentredBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        const QMargins frame =
            windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
        QRect place(QPoint(), size().grownBy(frame));
        place.moveCenter(parentWidget()->window()->frameGeometry().center());
        move(place.topLeft());
    }
};

// What the rules say in the boxes, as they word it: %1 stands for a number. The rules speak
// English only; the adapter shows their words in the player's language.
const char* const Messages[] = {
    QT_TRANSLATE_NOOP("tumblet::ui::GameWindow", "Pause"),
    QT_TRANSLATE_NOOP("tumblet::ui::GameWindow", "Your score was %1"),
};

// `text` of the rules in the player's language; a text unknown here stays as it is.
QString boxText(const std::string& text) {
    QString said = QString::fromStdString(text);
    for (const char* message : Messages) {
        const QString english = QString::fromUtf8(message);
        const qsizetype number = english.indexOf(u"%1");
        if (number < 0) {
            if (said == english)
                return GameWindow::tr(message);
            continue;
        }
        const QString before = english.left(number);
        const QString after = english.mid(number + 2);
        if (said.size() > english.size() - 2 && said.startsWith(before) && said.endsWith(after))
            return GameWindow::tr(message).arg(
                said.mid(before.size(), said.size() - before.size() - after.size()));
    }
    return said;
}

// The pieces by their shapes, as a player names them, for types 1 to 7 (game/pieces.cpp).
const char* const ShapeNames[] = {
    QT_TRANSLATE_NOOP("tumblet::ui::GameWindow", "square"),
    QT_TRANSLATE_NOOP("tumblet::ui::GameWindow", "line"),
    QT_TRANSLATE_NOOP("tumblet::ui::GameWindow", "L"),
    QT_TRANSLATE_NOOP("tumblet::ui::GameWindow", "mirrored L"),
    QT_TRANSLATE_NOOP("tumblet::ui::GameWindow", "T"),
    QT_TRANSLATE_NOOP("tumblet::ui::GameWindow", "step"),
    QT_TRANSLATE_NOOP("tumblet::ui::GameWindow", "mirrored step"),
};
static_assert(std::size(ShapeNames) == PieceTypes);

QString shapeName(int type) {
    return GameWindow::tr(ShapeNames[type - 1]);
}

void drawLine(QPainter& painter, layout::Segment s) {
    painter.setPen(QPen(Qt::black, layout::game::LinePixels, Qt::SolidLine, Qt::SquareCap));
    painter.drawLine(layout::toPixels(s.x1, s.y1), layout::toPixels(s.x2, s.y2));
}

} // namespace

GameWindow::GameWindow(Module1& state, Random& random)
    : QWidget(nullptr, layout::FixedWindowFlags), state_(state), forms_(*this),
      procedures_(state, forms_, random) {
    installAccessibility();
    setWindowTitle(QStringLiteral("Mire-Knights -Tumblet-"));
    setWindowIcon(firecrackerIcon());
    setFixedSize(layout::toPixels(L::Client).size());
    setFont(layoutFont(12));
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Background);
    setPalette(colours);
    setAutoFillBackground(true);
    // No control takes the focus: every key goes to the window's own KeyDown.
    setFocusPolicy(Qt::StrongFocus);

    buildLabels();
    buildGrids();
    describeForScreenReaders();

    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setTimerType(Qt::PreciseTimer);
    timer_->setInterval(LaidOutInterval);
    connect(timer_, &QTimer::timeout, this, &GameWindow::Timer1_Timer);
}

void GameWindow::buildLabels() {
    for (const LabelLook& look : Labels)
        addLabel(*this, look, tr(look.caption));
    score_ = addLabel(*this, ScoreLabel, QString::fromUtf8(ScoreLabel.caption), true);
    score_->setWordWrap(false);
    // A screen reader reads the score as a value named by "Score:".
    findChild<QLabel*>(QStringLiteral("Label1"))->setBuddy(score_);
}

void GameWindow::buildGrids() {
    board_ = new CellGrid(cellRects(BoardCells, L::boardCell), this);
    board_->setObjectName(QStringLiteral("Shape1"));
    preview_ = new CellGrid(cellRects(PreviewCells, L::previewCell), this);
    preview_->setObjectName(QStringLiteral("Shape3"));
    board_->setAccessibleName(tr("Playing field"));
    preview_->setAccessibleName(tr("Next piece"));
    findChild<QLabel*>(QStringLiteral("Label4"))->setBuddy(preview_);
}

void GameWindow::describeForScreenReaders() {
    describeOnDemand(*this, [this] { return scoreDescription(); });
    describeOnDemand(*board_, [this] { return fieldDescription(); });
    describeOnDemand(*preview_, [this] { return previewDescription(); });
}

QString GameWindow::scoreDescription() const {
    return tr("Score: %1.").arg(score_->text());
}

QString GameWindow::fieldDescription() const {
    const int height = stackHeight(state_);
    const int column = fallingColumn(state_);
    if (column == 0)
        return tr("Stack height: %1.").arg(height);
    return tr("Falling: %1 in column %2. Stack height: %3.")
        .arg(shapeName(state_.FigType))
        .arg(column)
        .arg(height);
}

QString GameWindow::previewDescription() const {
    if (state_.NextType == 0)
        return {};
    return tr("Next piece: %1").arg(shapeName(state_.NextType));
}

void GameWindow::Form_Load() {
    timer_->start();
    procedures_.Form_Load();
}

void GameWindow::setScoreCaption(const QString& text) {
    score_->setText(text);
    score_->adjustSize();
    valueChanged(*score_);
    ++scoresInHandler_;
}

void GameWindow::takeFocus() {
    activateWindow();
    setFocus(Qt::OtherFocusReason);
}

void GameWindow::showModalBox(const QString& text) {
    const bool ticking = timer_->isActive();
    timer_->stop();
    CentredBox box(this);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setStandardButtons(QMessageBox::Ok);
    box.button(QMessageBox::Ok)->setIcon(QIcon()); // no picture anywhere in the box
    box.setFont(QApplication::font());             // the system's font, not the layout's
    boxOpen_ = true;
    box.exec();
    boxOpen_ = false;
    if (ticking && !closing_)
        timer_->start();
}

void GameWindow::requestClose() {
    closing_ = true;
    timer_->stop();
    emit closeRequested();
}

template <typename Handler> void GameWindow::run(Handler handler) {
    if (inHandler_ || closing_)
        return;
    inHandler_ = true;
    scoresInHandler_ = 0;
    handler();
    inHandler_ = false;
    // Said once, however many rows went; a landing alone is only in the description.
    if (scoresInHandler_ > 1 && !closing_)
        announce(*this, scoreDescription());
}

void GameWindow::Timer1_Timer() {
    run([this] { procedures_.Timer1_Timer(); });
}

void GameWindow::Form_KeyDown(const QKeyEvent& key) {
    const std::int16_t code = virtualKeyCode(key.key(), key.modifiers());
    const std::int16_t shift = shiftState(key.modifiers());
    run([&] { procedures_.Form_KeyDown(code, shift); });
}

// Every key press, auto-repeats included, goes to the game; Tab moves no focus here.
bool GameWindow::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        Form_KeyDown(*static_cast<QKeyEvent*>(event));
        return true;
    }
    return QWidget::event(event);
}

// The frames and the walls; the labels and the cell grids lie on top of them.
void GameWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    drawFrame(painter, L::Shape2, L::Shape2BorderPixels, Qt::black, Background);
    drawFrame(painter, L::Shape4, L::Shape4BorderPixels, Green, Qt::NoBrush);
    painter.setRenderHint(QPainter::Antialiasing, false);
    drawLine(painter, L::Line1);
    drawLine(painter, L::Line2);
    drawLine(painter, L::Line3);
}

// Closing by the close box runs no handler; the timer stops with the window. While a box is
// open it holds the window under it: a close the desktop sends then (as Wayland compositors
// do, where X11 keeps it from a window under a modal box) is ignored, and the game goes on
// when the box closes.
void GameWindow::closeEvent(QCloseEvent* event) {
    if (boxOpen_) {
        event->ignore();
        return;
    }
    closing_ = true;
    timer_->stop();
    QWidget::closeEvent(event);
}

CellGrid& GameWindow::QtForms::cells(Grid grid) const {
    return grid == Grid::Shape1 ? *window_.board_ : *window_.preview_;
}

void GameWindow::QtForms::setFillColor(Grid grid, int index, Colour colour) {
    cells(grid).setFillColor(index, colour);
}

Colour GameWindow::QtForms::fillColor(int index) const {
    return window_.board_->fillColor(index);
}

void GameWindow::QtForms::setBorderColor(Grid grid, int index, Colour colour) {
    cells(grid).setBorderColor(index, colour);
}

void GameWindow::QtForms::setFillSolid(Grid grid, int index) {
    cells(grid).setFillSolid(index);
}

void GameWindow::QtForms::setScoreCaption(const std::string& text) {
    window_.setScoreCaption(QString::fromStdString(text));
}

void GameWindow::QtForms::setTimerInterval(int milliseconds) {
    window_.timer_->setInterval(milliseconds);
}

void GameWindow::QtForms::focusGameWindow() {
    window_.takeFocus();
}

void GameWindow::QtForms::messageBox(const std::string& text) {
    window_.showModalBox(boxText(text));
}

void GameWindow::QtForms::closeGameWindow() {
    window_.requestClose();
}

void GameWindow::QtForms::openStartWindow() {
    emit window_.startWindowRequested();
}

} // namespace tumblet::ui
