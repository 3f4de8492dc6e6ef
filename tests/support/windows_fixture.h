// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cellgrid.h"
#include "fonts.h"
#include "gamewindow.h"
#include "module1.h"
#include "random.h"
#include "startwindow.h"
#include "translations.h"
#include "windowflow.h"

#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

// A text of the windows as a failed check prints it: as text, not as its bytes.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace tumblet::testing {

// A control of a window by its name. The game window keeps its widgets to itself, since in play
// only the rules change them; the tests look them up by name, as a tester points at a control:
// Shape1 is the field, Shape3 the preview.
template <typename Control> Control& control(const QWidget& window, const char* name) {
    auto* found = window.findChild<Control*>(QString::fromLatin1(name));
    if (!found)
        throw std::logic_error(std::string("the window has no control ") + name);
    return *found;
}

inline ui::CellGrid& shape1(const ui::GameWindow& game) {
    return control<ui::CellGrid>(game, "Shape1");
}
inline ui::CellGrid& shape3(const ui::GameWindow& game) {
    return control<ui::CellGrid>(game, "Shape3");
}
inline QTimer& timer1(const ui::GameWindow& game) {
    return control<QTimer>(game, "Timer1");
}

// The languages the game speaks: one catalogue each among its resources.
inline std::vector<std::string> catalogueLanguages() {
    std::vector<std::string> found;
    const QStringList files =
        QDir(ui::catalogueFolder()).entryList({QStringLiteral("tumblet_*.qm")}, QDir::Files);
    for (const QString& file : files)
        found.push_back(file.mid(8, file.size() - 8 - 3).toStdString());
    return found;
}

// The quote marks a text of the windows may set round a key's name: the two of ASCII, the low
// ones that open a German quotation, and the curly ones and the guillemets of Unicode.
inline QString quoteMarks() {
    return QStringLiteral("\"'\u2018\u2019\u201A\u201B\u201C\u201D\u201E\u201F\u00AB\u00BB\u2039"
                          "\u203A");
}

// A foreign colour across the top rows: the next piece ends the game as it enters.
inline void blockTheTop(ui::GameWindow& game) {
    for (int y = 23; y <= BoardRows; ++y)
        for (int x = 1; x <= BoardColumns; ++x)
            shape1(game).setFillColor(coor(x, y), rgb(1, 2, 3));
}

// The program's windows on the offscreen platform, with the state they share. A fixture that
// sets up more calls this SetUp first and stops where it skipped.
class WindowsTest : public ::testing::Test {
protected:
    Module1 state;
    Random random;
    std::unique_ptr<ui::WindowFlow> flow = std::make_unique<ui::WindowFlow>(state, random);

    // The windows are laid out for the game's font or its stand-in; in another font their
    // texts overflow the labels.
    void SetUp() override {
        const QString family = QFontInfo(ui::layoutFont(12)).family();
        if (family != ui::layoutFontFamily() && family != ui::substituteFontFamily())
            GTEST_SKIP() << "the game's font is not installed (fonts-comic-neue); the windows "
                            "would show their texts in "
                         << family.toStdString();
    }

    void TearDown() override {
        flow.reset();
        settle();
    }

    // Delivers posted events, the closing and deleting of windows among them.
    static void settle() {
        for (int round = 0; round < 3; ++round) {
            QApplication::processEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // A game window opened from a fresh start window at the given option.
    ui::GameWindow& play(int option = 0) {
        ui::StartWindow& start = flow->openStartWindow();
        option1(start, option)->click();
        start.findChild<QPushButton*>("Command1")->click();
        settle();
        return *flow->gameWindow();
    }

    // A game at its hardest pace with a piece falling after the first tick, into GAME; the
    // timer is stopped, so that only the keys and ticks the test runs move the game.
    void playStoppedAfterTheFirstTick(ui::GameWindow*& game) {
        game = &play(2);
        ASSERT_TRUE(QTest::qWaitFor([&] { return state.Score == 0; }, 2000));
        timer1(*game).stop();
    }

    static QRadioButton* option1(QWidget& start, int index) {
        return start.findChild<QRadioButton*>(QStringLiteral("Option1(%1)").arg(index));
    }

    // Runs the event loop until the program ends, `done` holds (StillRunning) or `ms` have
    // passed (TimedOut); returns the exit code.
    static constexpr int StillRunning = 42;
    static constexpr int TimedOut = 43;
    static int runEventLoop(const std::function<void()>& scenario, int ms,
                            const std::function<bool()>& done = {}) {
        QTimer::singleShot(0, scenario);
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, [] { QCoreApplication::exit(TimedOut); });
        deadline.start(ms);
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (done && done())
                QCoreApplication::exit(StillRunning);
        });
        poll.start(10);
        return QApplication::exec();
    }
};

// Waits for the next message box and, while it is open, runs `inside` on it; then presses OK
// in it. Keeps the tests from blocking on a real modal box.
class BoxCloser {
public:
    explicit BoxCloser(std::function<void(QMessageBox&)> inside) : inside_(std::move(inside)) {
        QObject::connect(&poll_, &QTimer::timeout, [this] { check(); });
        poll_.start(5);
    }
    int boxesSeen() const { return seen_; }

private:
    void check() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            current_ = nullptr; // a later box may reuse the address of a closed one
        if (!box || box == current_)
            return;
        current_ = box;
        ++seen_;
        inside_(*box);
        if (QAbstractButton* ok = box->button(QMessageBox::Ok))
            ok->click();
    }

    std::function<void(QMessageBox&)> inside_;
    QTimer poll_;
    QMessageBox* current_ = nullptr;
    int seen_ = 0;
};

} // namespace tumblet::testing
