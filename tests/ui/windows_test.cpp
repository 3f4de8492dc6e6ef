// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
// The two windows: their layouts, their events and the way from one to the other.
#include "window_facts.h"
#include "windows_fixture.h"

#include "cellgrid.h"
#include "colour.h"
#include "fonts.h"
#include "icon.h"
#include "optionframe.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QtMath>

#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace tumblet::testing {
namespace {

// The colours of the windows: the background as the tests of the real program read it off the
// screen (window_facts.txt), the others named as ui/palette.h names them, written out here.
const QColor Background = factColour("background");
const QColor Red(255, 0, 0);
const QColor Orange(255, 128, 0);
const QColor Green(0, 255, 0);

// The font database is asked at run time, so the same tests hold on a machine with the layout's
// font and on one that has only the substitute.
QString expectedFamily() {
    return QFontDatabase::hasFamily(ui::layoutFontFamily()) ? ui::layoutFontFamily()
                                                            : ui::substituteFontFamily();
}

// Equal minimum and maximum sizes are what keep the player from resizing the window. The centre
// may be off by one pixel each way because QRect::center() halves whole numbers: a span from 0 to
// 279 has its centre at 139, not 139.5.
void expectFixedCentredWindow(const QWidget& window, QSize client) {
    EXPECT_EQ(window.size(), client);
    EXPECT_EQ(window.minimumSize(), client);
    EXPECT_EQ(window.maximumSize(), client);
    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    // The available geometry leaves out what the desktop reserves, such as a task bar, so the
    // centre meant here can differ from the centre of the whole screen.
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint offset = window.geometry().center() - free.center();
    EXPECT_LE(std::abs(offset.x()), 1);
    EXPECT_LE(std::abs(offset.y()), 1);
    EXPECT_EQ(window.palette().color(QPalette::Window), Background);
}

// The size is read from the font the widget asks for, but family and weight come from QFontInfo,
// which tells what font matching really picked. A missing font would go unnoticed if only the
// request were compared.
void expectFont(const QWidget& widget, qreal points, bool bold) {
    SCOPED_TRACE(widget.objectName().toStdString());
    EXPECT_DOUBLE_EQ(widget.font().pointSizeF(), points);
    const QFontInfo used(widget.font());
    EXPECT_EQ(used.family(), expectedFamily());
    EXPECT_EQ(used.bold(), bold);
}

// Tries the kinds of control that carry a caption in turn. Any other widget gives an empty string,
// so a control listed with a text fails the comparison instead of being passed over.
QString textOf(const QWidget& widget) {
    if (auto* label = qobject_cast<const QLabel*>(&widget))
        return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(&widget))
        return button->text();
    if (auto* frame = qobject_cast<const ui::OptionFrame*>(&widget))
        return frame->caption();
    return {};
}

// A control as laid out: its place in pixels within its parent, its text, its text colour (an
// invalid colour for the system's), its font and whether it paints its own background.
struct Control {
    // The object name, which is how expectControls finds the widget; it also labels the failures
    // of that control.
    const char* name;
    QRect place;
    const char* text;
    QColor colour;
    qreal points;
    bool bold;
    bool opaque;
};

// Looks each control up by name at any depth below the window. A missing one ends this helper at
// once, as ASSERT returns from the function it stands in, so the controls listed after it are then
// not compared.
void expectControls(QWidget& window, std::initializer_list<Control> controls) {
    for (const Control& c : controls) {
        SCOPED_TRACE(c.name);
        auto* widget = window.findChild<QWidget*>(QString::fromUtf8(c.name));
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), c.place);
        EXPECT_EQ(textOf(*widget), QString::fromUtf8(c.text));
        if (c.colour.isValid())
            EXPECT_EQ(widget->palette().color(QPalette::WindowText), c.colour);
        else
            EXPECT_EQ(widget->palette().color(QPalette::WindowText),
                      QApplication::palette().color(QPalette::WindowText));
        EXPECT_EQ(widget->autoFillBackground(), c.opaque);
        // The Window colour of the palette is only painted where the widget fills its own
        // background, so it is compared for opaque controls alone.
        if (c.opaque) {
            EXPECT_EQ(widget->palette().color(QPalette::Window), Background);
        }
        expectFont(*widget, c.points, c.bold);
    }
}

// Places are relative to the parent of each control. The options are children of Frame1, so
// Option1(0) at (16, 24) inside a frame at (0, 128) lies at (16, 152) in the frame's own parent;
// the loop over the options below pins that parentage down.
TEST_F(WindowsTest, StartWindowIsLaidOut) {
    ui::StartWindow& start = flow->openStartWindow();
    EXPECT_EQ(start.windowTitle(), "Mire-Knights - Tumblet");
    expectFixedCentredWindow(start, factSize("start_size"));
    expectFont(start, 9.75, false);
    expectControls(
        start, {
                   {"Label1", {0, 8, 281, 97}, "Mire-Knights -Tumblet-", Red, 27.75, true, true},
                   {"Frame1", {0, 128, 281, 57}, "Difficulty Level:", QColor(), 9.75, false, true},
                   {"Option1(0)", {16, 24, 81, 17}, "Easy", Red, 12, false, true},
                   {"Option1(1)", {96, 24, 97, 17}, "Medium", Orange, 12, false, true},
                   {"Option1(2)", {192, 24, 81, 17}, "Hard", Green, 12, false, true},
                   {"Command2", {88, 216, 81, 25}, "&Quit", QColor(), 12, false, true},
                   {"Command1", {184, 216, 81, 25}, "Play", QColor(), 12, false, true},
               });
    auto* label = start.findChild<QLabel*>("Label1");
    // The mask drops the vertical flags, which this test leaves open.
    EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    for (int index = 0; index < 3; ++index)
        EXPECT_EQ(option1(start, index)->parentWidget()->objectName(), "Frame1");
    EXPECT_TRUE(option1(start, 0)->isChecked());
    EXPECT_TRUE(start.findChild<QPushButton*>("Command1")->isDefault());
    EXPECT_FALSE(start.isModal());
}

// Compares the whole focus chain first and then presses Tab once. The chain lists the options
// separately, while the real Tab key is tried only on its first step, from Command1 to Command2.
TEST_F(WindowsTest, StartWindowHasPlayFocusedAndItsTabOrder) {
    ui::StartWindow& start = flow->openStartWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&start));
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->objectName(), "Command1");

    // The focus chain from "Play", of every control that takes the focus; Tab treats the
    // option group as one stop (StartWindowKeys below).
    QStringList order;
    QWidget* widget = focus;
    // The focus chain is a ring, so the walk ends when it is back at its start. The test has to
    // come after the step: checked first, it would end the loop before anything was collected.
    do {
        if (widget->focusPolicy() != Qt::NoFocus)
            order << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != focus);
    EXPECT_EQ(order,
              QStringList({"Command1", "Command2", "Option1(2)", "Option1(1)", "Option1(0)"}));
    QTest::keyClick(focus, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "Command2");
}

TEST_F(WindowsTest, StartWindowLoadSeedsTheRandomNumbers) {
    // The first number of a fresh Random stands for the sequence without seeding. Opening the
    // start window must leave the fixture's generator at some other number.
    const double unseeded = Random().next();
    flow->openStartWindow();
    EXPECT_NE(random.next(), unseeded);
}

// Runs `hiding` as the window hides, before it is gone: the moment the program would run out of
// windows if the next one were not showing yet.
class OnHide : public QObject {
public:
    // Qt drops an event filter when either object is destroyed, so neither has to outlive the
    // other. Whatever the function captures by reference must live as long as this watcher,
    // though.
    OnHide(QWidget& window, std::function<void()> hiding) : hiding_(std::move(hiding)) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide)
            hiding_();
        // The event is only observed: returning true here would keep it from the window itself.
        return false;
    }

private:
    std::function<void()> hiding_;
};

TEST_F(WindowsTest, EnterOnAFreshStartWindowPlaysAtEasyPace) {
    ui::StartWindow& start = flow->openStartWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&start));
    // Stays empty if the window never hides, and an empty optional is not equal to true. The check
    // below thus fails both when the hiding did not happen and when the game was not yet visible.
    std::optional<bool> gameShownAsStartHid;
    const OnHide hide(start, [&] {
        gameShownAsStartHid = flow->gameWindow() && flow->gameWindow()->isVisible();
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
    EXPECT_EQ(gameShownAsStartHid, true);
    ASSERT_NE(flow->gameWindow(), nullptr);
    EXPECT_EQ(flow->startWindow(), nullptr); // closed and deleted
    EXPECT_EQ(state.Delay, 275);
    EXPECT_EQ(timer1(*flow->gameWindow()).interval(), 275);
    EXPECT_TRUE(flow->gameWindow()->isVisible());
}

// Escape rejects a QDialog by default, so this guards against that behaviour reaching the start
// window.
TEST_F(WindowsTest, EscapeDoesNotCloseTheStartWindow) {
    ui::StartWindow& start = flow->openStartWindow();
    QTest::keyClick(&start, Qt::Key_Escape);
    settle();
    ASSERT_NE(flow->startWindow(), nullptr);
    EXPECT_TRUE(flow->startWindow()->isVisible());
}

// One row of the difficulty table: the index of the option to choose and the timer interval in
// milliseconds it must lead to.
struct Level {
    const char* name;
    int option;
    int delay;
};

// GoogleTest finds this overload through the namespace of the type, and PrintToStringParamName
// uses it for the test's name. The names must therefore be unique within their suite and made of
// characters that are valid in an identifier, without spaces.
void PrintTo(const Level& level, std::ostream* out) {
    *out << level.name;
}

class DifficultyTest : public WindowsTest, public ::testing::WithParamInterface<Level> {};

TEST_P(DifficultyTest, PlaySetsTheTickOfTheChosenOption) {
    // Cleared first, so that a right value afterwards can only come from playing with the chosen
    // option and not from an earlier state.
    state.Delay = 0;
    ui::GameWindow& game = play(GetParam().option);
    EXPECT_EQ(state.Delay, GetParam().delay);
    EXPECT_EQ(timer1(game).interval(), GetParam().delay);
    EXPECT_TRUE(timer1(game).isActive());
}

INSTANTIATE_TEST_SUITE_P(Options, DifficultyTest,
                         ::testing::Values(Level{"Easy", 0, 275}, Level{"Medium", 1, 125},
                                           Level{"Hard", 2, 40}),
                         ::testing::PrintToStringParamName());

// The start window under the keyboard: keys go to the window as the platform delivers them,
// to whichever control has the focus. Backtab is Shift+Tab.
struct KeyPath {
    const char* name;
    // Pressed in this order on a freshly opened window, which starts with the focus on Command1
    // and option 0 selected, as the row "Nothing" shows.
    std::vector<Qt::Key> keys;
    const char* focus; // the control that has the focus afterwards
    int selected;      // the option selected afterwards
};

void PrintTo(const KeyPath& path, std::ostream* out) {
    *out << path.name;
}

class StartWindowKeys : public WindowsTest, public ::testing::WithParamInterface<KeyPath> {
protected:
    // The flow opens this window and also gets rid of it: after Enter has led to the game the
    // pointer no longer refers to a living window, so press() and selected() must not be used from
    // then on.
    ui::StartWindow* start = nullptr;

    void SetUp() override {
        WindowsTest::SetUp();
        // A skip in the base SetUp returns only from the base function. Without this check the
        // code below would go on to open a window in a test that is already skipped.
        if (IsSkipped())
            return;
        start = &flow->openStartWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(start));
    }

    // Sends the key to the native window instead of a widget, so that Qt itself picks the receiver
    // by focus. Backtab carries the Shift modifier because that is how the key combination arrives
    // from a keyboard.
    void press(Qt::Key key) {
        const Qt::KeyboardModifiers shift =
            key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier;
        QTest::keyClick(start->windowHandle(), key, shift);
    }

    // Gives the index of the checked option, or -1 if none is checked. It looks at all three and
    // does not stop at the first, so that two checked at once are reported as a failure.
    int selected() {
        int found = -1;
        for (int index = 0; index < 3; ++index)
            if (option1(*start, index)->isChecked()) {
                EXPECT_EQ(found, -1) << "two options selected";
                found = index;
            }
        return found;
    }

    // An empty string means that no widget has the focus; that matches none of the expected names,
    // so the test fails without a null pointer being used.
    QString focus() const {
        const QWidget* widget = QApplication::focusWidget();
        return widget ? widget->objectName() : QString();
    }
};

TEST_P(StartWindowKeys, MoveFocusAndSelectionThenEnterPlays) {
    for (Qt::Key key : GetParam().keys)
        press(key);
    EXPECT_EQ(focus(), GetParam().focus);
    EXPECT_EQ(selected(), GetParam().selected);

    // Enter clicks "Play" at the option now selected, wherever the focus is but on "&Quit".
    if (GetParam().focus == std::string("Command2"))
        return;
    state.Delay = 0;
    press(Qt::Key_Return);
    settle();
    ASSERT_NE(flow->gameWindow(), nullptr);
    EXPECT_EQ(flow->startWindow(), nullptr);
    // The selected index picks the interval: a path that ends on option 1 must have stored 125.
    EXPECT_EQ(state.Delay, (std::array{275, 125, 40}[GetParam().selected]));
}

const Qt::Key Tab = Qt::Key_Tab, ShiftTab = Qt::Key_Backtab, Left = Qt::Key_Left,
              Right = Qt::Key_Right, Up = Qt::Key_Up, Down = Qt::Key_Down;

// There are three Tab stops in a ring: Command1, Command2 and the option group. In
// "TabEntersAtTheSelection" two Tabs reach Option1(0), Left wraps to Option1(2), and three more
// Tabs pass Command1 and Command2 and enter the group again at Option1(2), the selected option and
// not the first.
INSTANTIATE_TEST_SUITE_P(
    Paths, StartWindowKeys,
    ::testing::Values(
        KeyPath{"Nothing", {}, "Command1", 0}, KeyPath{"Tab", {Tab}, "Command2", 0},
        KeyPath{"TabTabEntersTheGroupAtEasy", {Tab, Tab}, "Option1(0)", 0},
        KeyPath{"TabRoundTheWindow", {Tab, Tab, Tab}, "Command1", 0},
        KeyPath{"ShiftTabEntersTheGroupAtEasy", {ShiftTab}, "Option1(0)", 0},
        KeyPath{"ShiftTabTwice", {ShiftTab, ShiftTab}, "Command2", 0},
        KeyPath{"ShiftTabRoundTheWindow", {ShiftTab, ShiftTab, ShiftTab}, "Command1", 0},
        KeyPath{"RightSelectsMedium", {Tab, Tab, Right}, "Option1(1)", 1},
        KeyPath{"RightRightSelectsHard", {Tab, Tab, Right, Right}, "Option1(2)", 2},
        KeyPath{"RightWrapsRoundToEasy", {Tab, Tab, Right, Right, Right}, "Option1(0)", 0},
        KeyPath{"LeftWrapsRoundToHard", {Tab, Tab, Left}, "Option1(2)", 2},
        KeyPath{"LeftGoesBack", {Tab, Tab, Left, Left}, "Option1(1)", 1},
        KeyPath{"DownGoesOnUpGoesBack", {Tab, Tab, Down, Down, Up}, "Option1(1)", 1},
        KeyPath{"UpWrapsRoundToHard", {ShiftTab, Up}, "Option1(2)", 2},
        KeyPath{"SpaceKeepsTheSelection", {Tab, Tab, Right, Qt::Key_Space}, "Option1(1)", 1},
        KeyPath{"TabLeavesTheGroupAtOnce", {Tab, Tab, Right, Tab}, "Command1", 1},
        KeyPath{"ShiftTabLeavesTheGroupAtOnce", {Tab, Tab, Right, ShiftTab}, "Command2", 1},
        KeyPath{"TabEntersAtTheSelection", {Tab, Tab, Left, Tab, Tab, Tab}, "Option1(2)", 2},
        KeyPath{"ShiftTabEntersAtTheSelection", {Tab, Tab, Right, Tab, ShiftTab}, "Option1(1)", 1}),
    ::testing::PrintToStringParamName());

// A press alone moves the focus into the group but selects nothing, since a radio button is only
// clicked by a release over it. The first Tab shows where the focus was: from the group it leads
// to Command1, from Command1 it would have led to Command2. Coming round again, the group must be
// entered at option 0, which is still selected, and not at the pressed option 1.
TEST_F(StartWindowKeys, APressDraggedOffAnOptionLeavesTheTabStopAtTheSelection) {
    QTest::mousePress(option1(*start, 1), Qt::LeftButton);
    QTest::mouseRelease(start, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(selected(), 0);
    press(Tab);
    EXPECT_EQ(focus(), "Command1");
    press(Tab);
    press(Tab);
    EXPECT_EQ(focus(), "Option1(0)");
    EXPECT_EQ(selected(), 0);
}

// Here the release is over the option, so selection and focus both move to it. Tab and Shift+Tab
// then leave the group and return to the same option, and Right goes on from there to option 2.
TEST_F(StartWindowKeys, AClickSelectsAnOptionAndTabComesBackToIt) {
    QRadioButton* medium = option1(*start, 1);
    QTest::mouseClick(medium, Qt::LeftButton);
    EXPECT_EQ(selected(), 1);
    EXPECT_EQ(focus(), "Option1(1)");
    press(Tab);
    EXPECT_EQ(focus(), "Command1");
    press(ShiftTab);
    EXPECT_EQ(focus(), "Option1(1)");
    press(Right);
    EXPECT_EQ(selected(), 2);
    EXPECT_EQ(focus(), "Option1(2)");
}

// Label3 is expected at its full layout width of 220 although it shows only "0". It takes the
// width of its text later, when a landing is scored; ScoreLabelSizesItselfKeepingItsLeftEdge
// covers that.
TEST_F(WindowsTest, GameWindowIsLaidOut) {
    ui::GameWindow& game = play();
    EXPECT_EQ(game.windowTitle(), "Mire-Knights -Tumblet-");
    expectFixedCentredWindow(game, factSize("game_size"));
    expectFont(game, 12, false);
    expectControls(
        game,
        {
            {"Label4", {16, 8, 57, 25}, "Next:", QColor(), 12, false, false},
            {"Label8",
             {0, 200, 97, 97},
             "Hint:         To rotate the object press the 'Up Arrow'",
             Red,
             9.75,
             true,
             true},
            {"Label5", {288, 8, 241, 97}, "Mire-knights -Tumblet-", Red, 27.75, true, true},
            {"Label1", {288, 104, 241, 41}, "Score:", Green, 27.75, true, true},
            {"Label3", {304, 152, 220, 45}, "0", Red, 24, true, false},
            {"Label2", {368, 208, 97, 41}, "Voltanea -Tumblet-", Red, 12, true, true},
            {"Label6", {288, 256, 105, 25}, "Instructions:", Red, 12, true, true},
            {"Label7",
             {288, 280, 249, 137},
             "   To place peice directly on the spot it is hovering over, press the 'Down Arrow'. "
             "To move peice from side to side press the 'Left Arrow' to move left, and the 'Right "
             "Arrow' to move right. To exit the game click the 'X' at the top of the screen.",
             Red,
             9.75,
             true,
             true},
        });
    for (const char* centred : {"Label5", "Label2"})
        EXPECT_EQ(game.findChild<QLabel*>(centred)->alignment() & Qt::AlignHorizontal_Mask,
                  Qt::AlignHCenter)
            << centred;
    for (const char* left : {"Label4", "Label8", "Label1", "Label3", "Label6", "Label7"})
        EXPECT_EQ(game.findChild<QLabel*>(left)->alignment() & Qt::AlignHorizontal_Mask,
                  Qt::AlignLeft)
            << left;
}

TEST_F(WindowsTest, CaptionsFitTheirLabels) {
    ui::GameWindow& game = play();
    for (QLabel* label : game.findChildren<QLabel*>()) {
        SCOPED_TRACE(label->objectName().toStdString());
        // The rectangle has the label's width but far more height than needed, so the text wraps
        // as in the label while its full height is still measured.
        const QRect needed =
            label->fontMetrics().boundingRect(QRect(0, 0, label->width(), 10000),
                                              Qt::TextWordWrap | label->alignment(), label->text());
        // Word wrap does not break inside a word, so this catches a single word that is wider than
        // its label.
        EXPECT_LE(needed.width(), label->width());
        // The last line may lose the bottom of its descenders, never more.
        EXPECT_LE(needed.height() - label->fontMetrics().descent(), label->height());
    }
}

// Cells are 17 pixels wide at a pitch of 16, so neighbours share a one-pixel border. Row 1 is at
// the bottom: cell (1, 1) starts at y = 8 + 24 * 16 = 392 and cell (1, 25) at y = 8. The ten
// columns take 9 * 16 + 17 = 161 pixels and the 25 rows 24 * 16 + 17 = 401. cellRect() is relative
// to the grid, hence the shift by its position.
TEST_F(WindowsTest, CellGridsLieAtTheirPlaces) {
    ui::GameWindow& game = play();
    ui::CellGrid& board = shape1(game);
    EXPECT_EQ(board.objectName(), "Shape1");
    EXPECT_EQ(board.cellCount(), 250);
    const QPoint at = board.pos();
    EXPECT_EQ(board.cellRect(coor(1, 1)).translated(at), QRect(112, 392, 17, 17));
    EXPECT_EQ(board.cellRect(coor(10, 1)).translated(at), QRect(256, 392, 17, 17));
    EXPECT_EQ(board.cellRect(coor(1, 25)).translated(at), QRect(112, 8, 17, 17));
    EXPECT_EQ(board.cellRect(coor(10, 25)).translated(at), QRect(256, 8, 17, 17));
    EXPECT_EQ(board.cellRect(coor(2, 2)).translated(at), QRect(128, 376, 17, 17));
    EXPECT_EQ(board.geometry(), QRect(112, 8, 161, 401));

    ui::CellGrid& preview = shape3(game);
    EXPECT_EQ(preview.objectName(), "Shape3");
    // The preview has three rows of four cells, counted from 0 at the top left, row by row. Cell
    // 11 is the last of the third row: x = 24 + 3 * 16 = 72, y = 48 + 2 * 16 = 80.
    EXPECT_EQ(preview.cellCount(), 12);
    EXPECT_EQ(preview.cellRect(0).translated(preview.pos()), QRect(24, 48, 17, 17));
    EXPECT_EQ(preview.cellRect(3).translated(preview.pos()), QRect(72, 48, 17, 17));
    EXPECT_EQ(preview.cellRect(4).translated(preview.pos()), QRect(24, 64, 17, 17));
    EXPECT_EQ(preview.cellRect(11).translated(preview.pos()), QRect(72, 80, 17, 17));
}

TEST_F(WindowsTest, GameWindowLoadRunsTheNewGameBeforeItShows) {
    ui::GameWindow& game = play();
    // The score starts one step of 10 below zero; PauseBoxHoldsTheGame waits for it to become 0
    // once play is under way. A FigType of 0 means that no piece is falling yet, while the next
    // one is already chosen. These values hold only until the first tick, so they must be checked
    // straight after play().
    EXPECT_EQ(state.Score, -10);
    EXPECT_EQ(state.FigType, 0);
    EXPECT_NE(state.NextType, 0);
    for (int index = 0; index < BoardCells; ++index) {
        // ASSERT and not EXPECT, so that a field left in the wrong state gives one failure and not
        // one for each of its cells.
        ASSERT_EQ(shape1(game).fillColor(index), White) << index;
        ASSERT_TRUE(shape1(game).isFillSolid(index)) << index;
    }
    auto* timer = game.findChild<QTimer*>("Timer1");
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
}

// The window itself must hold the focus, because it is the one that handles the game keys. A child
// that could take the focus would be offered the key presses first.
TEST_F(WindowsTest, NoControlOfTheGameWindowTakesTheFocus) {
    ui::GameWindow& game = play();
    for (QWidget* child : game.findChildren<QWidget*>())
        EXPECT_EQ(child->focusPolicy(), Qt::NoFocus) << child->objectName().toStdString();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&game));
    EXPECT_EQ(QApplication::focusWidget(), &game);
}

// After the first tick a piece is falling; the timer is stopped so that only keys move it.
class KeysTest : public WindowsTest {
protected:
    // Set by playStoppedAfterTheFirstTick, which takes it by reference; it stays null if the
    // fixture is skipped.
    ui::GameWindow* game = nullptr;

    void SetUp() override {
        WindowsTest::SetUp();
        if (IsSkipped())
            return;
        playStoppedAfterTheFirstTick(game);
        // A fatal failure inside the helper returns only from the helper. Without this check SetUp
        // would go on with a pointer that may still be null.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(QTest::qWaitForWindowActive(game));
        ASSERT_EQ(QApplication::focusWidget(), game);
    }
};

// Needs two free columns to the left of the piece. The column goes from x to x - 1 with the first
// Left, to x - 2 with the repeated one and back to x - 1 with Right, where the Shift modifier
// makes no difference.
TEST_F(KeysTest, EveryKeyPressReachesTheGameAutoRepeatsIncluded) {
    const int x = state.FigX;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    EXPECT_EQ(state.FigX, x - 1);
    // Built by hand because keyClick has no way to mark a press as an auto-repeat; the last
    // argument does that.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(QApplication::focusWidget(), &repeat);
    EXPECT_EQ(state.FigX, x - 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(state.FigX, x - 1);
}

// Tab and Backtab would normally move the focus, and Escape would close a dialog. None of the four
// keys may do so here or shift the piece.
TEST_F(KeysTest, TabAndOtherKeysLeaveTheFocusAndThePiece) {
    const int x = state.FigX, y = state.FigY;
    for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Space, Qt::Key_Escape})
        QTest::keyClick(QApplication::focusWidget(), key);
    EXPECT_EQ(QApplication::focusWidget(), game);
    EXPECT_EQ(state.FigX, x);
    EXPECT_EQ(state.FigY, y);
    EXPECT_TRUE(game->isVisible());
}

TEST_F(KeysTest, DownDropsThePieceOntoTheFloor) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    // FigType goes back to 0 once the piece has landed. The timer is stopped, so no tick can bring
    // in the next piece before this check.
    EXPECT_EQ(state.FigType, 0);
}

// The score the rules set after a landing, as the label shows it.
TEST_F(KeysTest, ScoreLabelSizesItselfKeepingItsLeftEdge) {
    auto* score = game->findChild<QLabel*>("Label3");
    // Sets the score, drops the piece and then runs one tick by hand, as the fixture has stopped
    // the timer. The tick is invoked by name because QTimer::timeout is a private signal that code
    // outside the class cannot emit. A landing here adds 10, so 150 becomes 160 and 1234567880
    // becomes 1234567890, which still fits a 32-bit int.
    const auto landWithScore = [&](int before) {
        state.Score = before;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QMetaObject::invokeMethod(&timer1(*game), "timeout"); // the tick that scores the landing
    };
    landWithScore(150);
    ASSERT_EQ(score->text(), "160");
    const int narrow = score->width();
    EXPECT_GE(narrow, score->fontMetrics().horizontalAdvance("160"));
    // 220 is the width the label has in the layout, so a smaller one proves that it has been
    // fitted to its text.
    EXPECT_LT(narrow, 220);
    landWithScore(1234567880);
    EXPECT_GT(score->width(), narrow);
    EXPECT_GE(score->width(), score->fontMetrics().horizontalAdvance("1234567890"));
    EXPECT_EQ(score->pos(), QPoint(304, 152));
    EXPECT_EQ(score->text(), "1234567890");
}

TEST_F(WindowsTest, PauseBoxHoldsTheGame) {
    ui::GameWindow& game = play(2);
    // Option 2 has the shortest interval, which keeps the wait brief. A score of 0 tells that the
    // game has left its starting value of -10 and ticks are being handled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.Score == 0; }, 2000));
    // The closer has to exist before P is pressed: its function runs while the box is open, and by
    // the time keyClick returns the box has already been counted.
    BoxCloser closer([&](QMessageBox& box) {
        EXPECT_EQ(box.text(), "Pause");
        // Centred on the game window, frames included (Windows draws them).
        const QPoint offset = box.frameGeometry().center() - game.frameGeometry().center();
        EXPECT_LE(std::abs(offset.x()), 1) << offset.x();
        EXPECT_LE(std::abs(offset.y()), 1) << offset.y();
        EXPECT_FALSE(timer1(game).isActive());
        const int x = state.FigX, y = state.FigY;
        QTest::qWait(300); // seven ticks at this pace
        EXPECT_EQ(state.FigY, y);
        // A key that gets past the box to the game window does not reach the game.
        QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
        QApplication::sendEvent(&game, &left);
        EXPECT_EQ(state.FigX, x);
    });
    QTest::keyClick(&game, Qt::Key_P);
    EXPECT_EQ(closer.boxesSeen(), 1);
    ASSERT_TRUE(timer1(game).isActive());
    const int y = state.FigY, score = state.Score;
    // Either change proves that ticks arrive again. The row alone could mislead, since a piece may
    // land and the next one be seen at the same row, but then the score has changed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return state.FigY != y || state.Score != score; }, 1000));
}

// A close request for the game window, delivered to it as a compositor's close box delivers it.
bool requestClose(QWidget& window) {
    // A close event starts out accepted, so the result is false only if the window refused it. The
    // window must have been shown before, as a widget has no window handle until its native window
    // exists.
    QCloseEvent close;
    QApplication::sendEvent(window.windowHandle(), &close);
    return close.isAccepted();
}

TEST_F(WindowsTest, TheBoxHoldsTheWindowUnderItAgainstAClose) {
    ui::GameWindow& game = play(2);
    // Becomes null when the window is deleted, so its survival can be tested without touching an
    // object that may be gone.
    QPointer<ui::GameWindow> alive = &game;
    std::optional<bool> accepted, openAfterClose, boxOpenAfterClose;
    BoxCloser closer([&](QMessageBox& box) {
        accepted = requestClose(game);
        // Gives anything the close request has queued a chance to run, so that a window closing
        // with a delay is noticed too.
        QApplication::processEvents();
        openAfterClose = alive && alive->isVisible();
        boxOpenAfterClose = box.isVisible();
    });
    QTest::keyClick(&game, Qt::Key_P);
    EXPECT_EQ(closer.boxesSeen(), 1);
    EXPECT_EQ(accepted, false);
    EXPECT_EQ(openAfterClose, true);
    EXPECT_EQ(boxOpenAfterClose, true);
    // Must stay fatal: the lines below use the window through a plain reference.
    ASSERT_TRUE(alive);
    ASSERT_TRUE(timer1(game).isActive());
    const int y = state.FigY, score = state.Score;
    EXPECT_TRUE(QTest::qWaitFor([&] { return state.FigY != y || state.Score != score; }, 1000));
    // Once the box is gone, the same close closes the window.
    EXPECT_TRUE(requestClose(game));
    settle();
    EXPECT_FALSE(alive);
}

// The counterpart of the test above: a close aimed at the box itself is accepted and ends only the
// box, after which the game ticks on.
TEST_F(WindowsTest, TheBoxsOwnCloseClosesItAndTheGameGoesOn) {
    ui::GameWindow& game = play(2);
    std::optional<bool> boxAccepted;
    BoxCloser closer([&](QMessageBox& box) { boxAccepted = requestClose(box); });
    QTest::keyClick(&game, Qt::Key_P);
    EXPECT_EQ(closer.boxesSeen(), 1);
    EXPECT_EQ(boxAccepted, true);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(game.isVisible());
    ASSERT_TRUE(timer1(game).isActive());
    const int y = state.FigY, score = state.Score;
    EXPECT_TRUE(QTest::qWaitFor([&] { return state.FigY != y || state.Score != score; }, 1000));
}

TEST_F(WindowsTest, GameOverShowsTheScoreThenAFreshStartWindow) {
    std::optional<bool> gameWindowOpenDuringBox, startWindowOpenDuringBox, startShownAsGameHid;
    // The window to watch exists only once the event loop is running, so the watcher is built
    // later with emplace; being a QObject it can be neither copied nor moved into place. It is
    // declared out here so that it outlives the function that creates it and is still there when
    // the window hides.
    std::optional<OnHide> hide;
    BoxCloser closer([&](QMessageBox& box) {
        // Most often 0; on a busy machine the first piece may fall past the blocked top rows
        // before they are blocked, and lands first.
        EXPECT_EQ(box.text(), QStringLiteral("Your score was %1").arg(state.Score));
        EXPECT_EQ(box.standardButtons(), QMessageBox::Ok);
        EXPECT_EQ(box.buttons().size(), 1);
        EXPECT_EQ(box.icon(), QMessageBox::NoIcon);
        EXPECT_TRUE(box.button(QMessageBox::Ok)->icon().isNull());
        EXPECT_TRUE(box.windowTitle().isEmpty());
        // The box keeps the application's font and does not inherit the one the game window uses
        // for its layout.
        EXPECT_EQ(box.font(), QApplication::font());
        EXPECT_NE(QFontInfo(box.font()).family(), expectedFamily());
        EXPECT_FALSE(timer1(*flow->gameWindow()).isActive());
        const int y = state.FigY;
        QTest::qWait(200); // five ticks at this pace
        EXPECT_EQ(state.FigY, y);
        gameWindowOpenDuringBox = flow->gameWindow() && flow->gameWindow()->isVisible();
        startWindowOpenDuringBox = flow->startWindow() != nullptr;
    });
    // The loop may stop early only when both halves of the change are done: a start window exists
    // and the game window is gone. Stopping at the first half would miss a game window that stays
    // behind.
    const int exit = runEventLoop(
        [&] {
            ui::GameWindow& game = play(2);
            hide.emplace(game, [&] {
                startShownAsGameHid = flow->startWindow() && flow->startWindow()->isVisible();
            });
            blockTheTop(game);
        },
        10000, [&] { return flow->startWindow() && !flow->gameWindow(); });
    EXPECT_EQ(exit, StillRunning); // the program did not end between the two windows
    settle();
    EXPECT_EQ(closer.boxesSeen(), 1);
    EXPECT_EQ(gameWindowOpenDuringBox, true);
    EXPECT_EQ(startWindowOpenDuringBox, false);
    EXPECT_EQ(startShownAsGameHid, true);
    EXPECT_EQ(flow->gameWindow(), nullptr);
    ASSERT_NE(flow->startWindow(), nullptr);
    EXPECT_TRUE(flow->startWindow()->isVisible());
    // The game was played at option 2, so a checked option 0 shows that this is a new window and
    // not the old selection carried over.
    EXPECT_TRUE(option1(*flow->startWindow(), 0)->isChecked());
}

// The shortcut comes from the ampersand in the caption "&Quit", so changing that caption changes
// the key.
TEST_F(WindowsTest, AltQEndsTheProgram) {
    const int exit = runEventLoop(
        [&] {
            ui::StartWindow& start = flow->openStartWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&start));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::AltModifier);
        },
        5000);
    EXPECT_EQ(exit, 0);
    EXPECT_EQ(flow->gameWindow(), nullptr);
}

// A focused push button takes Enter for itself, as "Play" does when the window opens.
TEST_F(WindowsTest, EnterOnAFocusedQuitEndsTheProgram) {
    const int exit = runEventLoop(
        [&] {
            ui::StartWindow& start = flow->openStartWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&start));
            QTest::keyClick(start.windowHandle(), Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget()->objectName(), "Command2");
            QTest::keyClick(start.windowHandle(), Qt::Key_Return);
        },
        5000);
    EXPECT_EQ(exit, 0);
    EXPECT_EQ(flow->gameWindow(), nullptr);
}

TEST_F(WindowsTest, ClosingTheStartWindowEndsTheProgram) {
    const int exit = runEventLoop([&] { flow->openStartWindow().close(); }, 5000);
    EXPECT_EQ(exit, 0);
    EXPECT_EQ(flow->gameWindow(), nullptr);
}

TEST_F(WindowsTest, ClosingTheGameWindowEndsTheProgram) {
    // Closing the game by hand ends the program and does not lead back to a start window, unlike a
    // game over; the two checks for null below tell these cases apart.
    const int exit = runEventLoop([&] { play().close(); }, 5000);
    EXPECT_EQ(exit, 0);
    settle();
    EXPECT_EQ(flow->gameWindow(), nullptr);
    EXPECT_EQ(flow->startWindow(), nullptr);
}

// The windows alone, with no flow to open them: they open, close and end nothing themselves,
// and only tell by their signals what the player or the rules asked.
TEST_F(WindowsTest, AloneTheStartWindowOnlyAsksForPlayAndForTheEnd) {
    ui::StartWindow start(state, random);
    start.show();
    QSignalSpy quit(&start, &ui::StartWindow::quitRequested);
    std::optional<int> delayWhenAsked;
    // The interval is copied at the moment the signal arrives. Reading it after the click would
    // not show whether it was stored before or after the signal was sent.
    QObject::connect(&start, &ui::StartWindow::playRequested,
                     [&] { delayWhenAsked = state.Delay; });
    option1(start, 2)->click();
    start.findChild<QPushButton*>("Command1")->click();
    settle();
    EXPECT_EQ(delayWhenAsked, 40); // stored before the game window is asked for
    EXPECT_EQ(quit.count(), 0);
    EXPECT_TRUE(start.isVisible());

    // The end of the wait is the signal itself. StillRunning then shows that asking to quit does
    // not stop the event loop as long as nobody acts on the signal.
    const int exit = runEventLoop([&] { start.findChild<QPushButton*>("Command2")->click(); }, 5000,
                                  [&] { return quit.count() > 0; });
    EXPECT_EQ(exit, StillRunning);
    EXPECT_EQ(quit.count(), 1);
    EXPECT_TRUE(start.isVisible());
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<ui::GameWindow*>(window), nullptr);
}

TEST_F(WindowsTest, AloneTheGameWindowAtGameOverAsksToCloseThenForAStartWindow) {
    ui::GameWindow game(state, random);
    // With no flow to do it, the test has to run the load step itself, and before show(), the
    // order GameWindowLoadRunsTheNewGameBeforeItShows expects.
    game.Form_Load();
    game.show();
    // Stopped so that the one tick invoked below is the only one, and the top is blocked before
    // any piece can enter.
    timer1(game).stop();
    std::vector<std::string> asked;
    QObject::connect(&game, &ui::GameWindow::closeRequested, [&] { asked.emplace_back("close"); });
    QObject::connect(&game, &ui::GameWindow::startWindowRequested,
                     [&] { asked.emplace_back("start window"); });
    blockTheTop(game);
    BoxCloser closer([](QMessageBox&) {});
    QMetaObject::invokeMethod(&timer1(game), "timeout");
    EXPECT_EQ(closer.boxesSeen(), 1);
    // The order matters to whoever handles these signals. The game-over test above wants the new
    // start window visible when the game window hides, so the first request must not hide the
    // window before the second has been served.
    EXPECT_EQ(asked, (std::vector<std::string>{"close", "start window"}));
    settle();
    EXPECT_TRUE(game.isVisible());
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<ui::StartWindow*>(window), nullptr);
    // Until it closes, the game is over: no tick and no key reaches it.
    EXPECT_FALSE(timer1(game).isActive());
    // P would open the pause box in a running game; the count staying at 1 shows that the key had
    // no effect.
    QTest::keyClick(&game, Qt::Key_P);
    EXPECT_EQ(closer.boxesSeen(), 1);
}

// Both pictures are converted to the same format before they are compared, so that the comparison
// is about pixels and not about how each image happens to be stored.
TEST_F(WindowsTest, BothWindowsShowTheFirecracker) {
    const QImage firecracker = ui::iconImage(32).convertToFormat(QImage::Format_ARGB32);
    const auto iconOf = [](const QWidget& window) {
        return window.windowIcon().pixmap(32).toImage().convertToFormat(QImage::Format_ARGB32);
    };
    ui::StartWindow& start = flow->openStartWindow();
    const QList<QSize> sizes = start.windowIcon().availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));
    EXPECT_TRUE(sizes.contains(QSize(32, 32)));
    EXPECT_EQ(iconOf(start), firecracker);
    EXPECT_EQ(iconOf(play()), firecracker);
}

// The lengths of the runs of one colour along a line of the picture, from `from` in steps of
// `step`, `count` pixels long.
std::vector<int> runLengths(const QImage& image, QPoint from, QPoint step, int count) {
    std::vector<int> lengths;
    QRgb last = 0;
    for (int n = 0; n < count; ++n, from += step) {
        const QRgb pixel = image.pixel(from);
        // The first pixel opens a run whatever its value, since no earlier pixel exists to compare
        // it with; otherwise a value of 0 would leave the list empty for back(). Pixels A A B B B
        // A give the lengths 2, 3, 1.
        if (n == 0 || pixel != last)
            lengths.push_back(0);
        ++lengths.back();
        last = pixel;
    }
    return lengths;
}

// At a screen scale such as a desktop's 1.5 or 2, every cell of the field takes whole pixels of
// one size: the same border and the same inside, at the pitch of the layout times the scale.
class ScaledBoard : public WindowsTest, public ::testing::WithParamInterface<double> {};

TEST_P(ScaledBoard, CellsAreWholePixelsOfOneSize) {
    const double scale = GetParam();
    ui::GameWindow& game = play();
    // A tick would repaint cells and disturb the pattern set below.
    timer1(game).stop();
    ui::CellGrid& board = shape1(game);
    for (int y = 1; y <= BoardRows; ++y)
        for (int x = 1; x <= BoardColumns; ++x) {
            const int index = coor(x, y);
            board.setFillSolid(index);
            board.setBorderColor(index, rgb(0, 0, 0));
            // Cells next to each other in a row or column get different colours, so two insides
            // can never merge into one run even if the border between them is lost.
            board.setFillColor(index, (x + y) % 2 ? rgb(255, 0, 0) : rgb(0, 0, 255));
        }
    QImage picture(QSize(qCeil(game.width() * scale), qCeil(game.height() * scale)),
                   QImage::Format_RGB32);
    // Has to be set before rendering: it makes the painter scale the layout's coordinates to the
    // picture's pixels, as a screen of that scale would.
    picture.setDevicePixelRatio(scale);
    picture.fill(Qt::white);
    game.render(&picture);

    const int pitch = qRound(16 * scale);
    const QRect cells = board.geometry();
    // Starts are rounded down and lengths up, so that the line takes in pixels that are only
    // partly covered. At 1.25 the field's left edge 112 becomes 140, and its width 161 gives
    // 201.25, hence 202.
    const auto device = [&](int logical) { return qFloor(logical * scale); };
    const auto extent = [&](int logical) { return qCeil(logical * scale); };
    // A point well inside a cell, so that neither line runs along a border. It is moved from the
    // grid's coordinates to the window's, which the picture uses.
    const QPoint middle = board.cellRect(coor(5, 12)).center() + cells.topLeft();
    // A line to scan: its start, step and length are in pixels of the picture, while count is the
    // number of cells it crosses.
    struct Line {
        const char* what;
        QPoint from, step;
        int length, count;
    };
    const Line lines[] = {
        {"across", {device(cells.left()), device(middle.y())}, {1, 0}, extent(cells.width()), 10},
        {"down", {device(middle.x()), device(cells.top())}, {0, 1}, extent(cells.height()), 25},
    };
    for (const Line& line : lines) {
        SCOPED_TRACE(line.what);
        const std::vector<int> runs = runLengths(picture, line.from, line.step, line.length);
        // border, inside, border, ..., inside, border: the outer borders may run into a wall
        ASSERT_EQ(runs.size(), static_cast<std::size_t>(2 * line.count + 1));
        // Odd positions are the insides and even ones the borders, so n / 2 is the cell's number
        // from 0. Each inside must be as long as the first.
        for (std::size_t n = 1; n + 1 < runs.size(); n += 2) {
            EXPECT_EQ(runs[n], runs[1]) << "inside of cell " << n / 2;
            // The last inside is left out, because the border after it may run into a wall and be
            // longer. For the others, inside and border together make the pitch, such as 16 * 1.25
            // = 20 pixels.
            if (n + 2 < runs.size()) {
                EXPECT_EQ(runs[n] + runs[n + 1], pitch) << "pitch after cell " << n / 2;
            }
        }
        // runs[2] is the border between the first two cells, which has no wall beside it and so
        // gives the true border width. The outermost border may be wider but not narrower.
        EXPECT_GE(runs.back(), runs[2]) << "the last cell's far border is cut";
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledBoard, ::testing::Values(1.0, 1.25, 1.5, 2.0),
                         [](const auto& info) {
                             // Test names may not contain a decimal point, so the scale is given
                             // in percent: 1.25 becomes "Scale125".
                             return "Scale" + std::to_string(qRound(info.param * 100));
                         });

} // namespace
} // namespace tumblet::testing
