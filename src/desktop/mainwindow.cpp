// SPDX-License-Identifier: MIT
// The main window: its widgets laid out as they have always been, its buttons and keys wired up.
#include "desktop/mainwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <utility>

#include "desktop/look.h"
#include "services/storetexts.h"
#include "desktop/instructionswindow.h"
#include "desktop/toptenwindow.h"

namespace vexle {
namespace {

using namespace mainLayout;

bool isShot(const QEvent* event) {
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick) {
        return false;
    }
    return static_cast<const QMouseEvent*>(event)->button() == Qt::LeftButton;
}

// An open window is only brought forward; it is not loaded again.
template <typename Window, typename... Args>
void showOrRaise(QPointer<Window>& window, QWidget* owner, Args&... args) {
    if (window.isNull()) {
        window = new Window(args..., owner);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace

MainWindow::MainWindow(const GameWorld& world)
    : scores_(world.scores),
      sound_(world.sound),
      field_(new FieldView(*this, [this](ItemRef target) { playfield_.click(target); })),
      services_(*this, *field_, ticker_, sound_, [this](ItemRef ref) { return item(ref); }),
      playfield_(services_, world.random, world.clock, scores_) {
    setObjectName("vexle1");
    layOutWindow(*this, "Vexle - Shoot the Villians",
                 {client.left, client.top, client.width, client.height});
    setWindowIcon(picture("sight_black"));
    setCursor(blackSight());
    ticker_.setTimerType(Qt::PreciseTimer);
    connect(&ticker_, &QTimer::timeout, this, [this] { playfield_.tick(); });
    field_->setGeometry(rect());
    buildControls();
    // The playfield, not a button, holds the keyboard focus, so no key press
    // ends or changes a game by accident; Tab still leads to the buttons.
    setFocusPolicy(Qt::StrongFocus);
    setFocus();
    playfield_.load();
    // The figures and the scenery are hidden until Play: their pictures and
    // pointers wait until the window is on screen, or until first asked for.
    afterFirstFrame(*this, [this] { field_->dress(); });
}

QWidget* MainWindow::item(ItemRef ref) const {
    for (const auto& [itemRef, widget] : items_) {
        if (itemRef == ref) {
            return widget;
        }
    }
    return nullptr;
}

void MainWindow::buildControls() {
    const auto command = [this](QPushButton* button, void (MainWindow::*handler)()) {
        connect(button, &QPushButton::clicked, this, handler);
    };
    command(addButton({Item::Quit}, "Quit", Quit), &MainWindow::quit);
    command(addButton({Item::instruct}, "Instructions", instruct), &MainWindow::showInstructions);
    auto* play = addButton({Item::Playit}, "Play", Playit);
    connect(play, &QPushButton::clicked, this, [this] { playfield_.playit(); });
    command(addButton({Item::topten}, "Top Ten games", topten), &MainWindow::showTopTen);
    command(addButton({Item::clrten}, "Clear top 10", clrten), &MainWindow::clearTopTen);

    // The buttons reach a pixel into the status line and stand over it. The
    // line lies in a row that starts below their lower edge, and pokes that
    // pixel out of its top, so a changed caption repaints no button.
    const int lineTop = pixels(statusTop);
    const int rowTop = pixels(buttonTop) + pixels(rowHeight);
    auto* row = new QWidget(this);
    row->setGeometry(0, rowTop, width(), lineTop + pixels(rowHeight) - rowTop);
    const int top = lineTop - rowTop;
    addLabel(*row, {Item::stat}, stat, top, Qt::AlignLeft);
    addLabel(*row, {Item::stat2}, stat2, top, Qt::AlignLeft);
    auto* sound = new QCheckBox("sound", row);
    sound->setGeometry(pixels(Check1.box.left), top, pixels(Check1.box.width), pixels(rowHeight));
    sound->setCursor(Qt::ArrowCursor);
    sound->setFocusPolicy(Qt::TabFocus);
    setGround(*sound, qtColour(Colour::buttonFace));
    items_.push_back({{Item::Check1}, sound});
    addLabel(*row, {Item::stat3}, stat3, top, Qt::AlignHCenter);
    addLabel(*row, {Item::stat4}, stat4, top, Qt::AlignHCenter);
    // The keys of today's desktops. Clear top 10 has none: it wipes the table.
    giveKeys(Item::Quit, {Qt::CTRL | Qt::Key_Q});
    giveKeys(Item::instruct, {Qt::Key_F1});
    giveKeys(Item::Playit, {Qt::CTRL | Qt::Key_N, Qt::Key_F2});
    giveKeys(Item::topten, {Qt::CTRL | Qt::Key_T});
}

// A key clicks its button, so it does exactly what the click would do then,
// and nothing while the button is disabled. The tooltip names the keys.
void MainWindow::giveKeys(Item button, std::initializer_list<QKeySequence> keys) {
    auto* target = qobject_cast<QPushButton*>(item({button}));
    QStringList names;
    for (const QKeySequence& key : keys) {
        auto* shortcut = new QShortcut(key, this);
        connect(shortcut, &QShortcut::activated, target, &QPushButton::click);
        names << key.toString(QKeySequence::NativeText);
    }
    target->setToolTip(QString("%1 (%2)").arg(target->text(), names.join(", ")));
}

// Its left and width from its place, its top in the row's pixels.
QLabel* MainWindow::addLabel(QWidget& row, ItemRef ref, const Placed& place, int top,
                             Qt::Alignment alignment) {
    auto* label = new QLabel(&row);
    label->setGeometry(pixels(place.box.left), top, pixels(place.box.width), pixels(rowHeight));
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setTextFormat(Qt::PlainText);
    label->setCursor(Qt::ArrowCursor);
    setGround(*label, qtColour(Colour::buttonFace));
    items_.push_back({ref, label});
    takeClicks(label, ref);
    return label;
}

QPushButton* MainWindow::addButton(ItemRef ref, const QString& caption, const Placed& place) {
    auto* button = new QPushButton(caption, this);
    const TwipsBox& box = place.box;
    button->setGeometry(pixels(box.left), pixels(box.top), pixels(box.width), pixels(box.height));
    button->setCursor(Qt::ArrowCursor);
    button->setFocusPolicy(Qt::TabFocus);
    items_.push_back({ref, button});
    return button;
}

void MainWindow::takeClicks(QWidget* widget, ItemRef ref) {
    clickable_.insert(widget, ref);
    widget->installEventFilter(this);
}

// A press on a status line is a shot at it, a quick second one too: Qt
// reports it as a double click.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    const auto found = clickable_.constFind(watched);
    if (found == clickable_.constEnd() || !isShot(event)) {
        return QWidget::eventFilter(watched, event);
    }
    playfield_.click(*found);
    return true;
}

// A press between the status line's boxes is on the field's ground.
void MainWindow::mousePressEvent(QMouseEvent* event) {
    if (isShot(event)) {
        field_->shootAt(field_->mapFrom(this, event->position().toPoint()));
    }
}

void MainWindow::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

// Closing the playfield ends the program like Quit, with the other windows.
void MainWindow::closeEvent(QCloseEvent*) { quit(); }

// At once, during a game too: nothing is stored.
void MainWindow::quit() { QApplication::exit(0); }

void MainWindow::showInstructions() { showOrRaise(instructions_, this); }

void MainWindow::showTopTen() { showOrRaise(topTen_, this, scores_); }

void MainWindow::clearTopTen() {
    const Answer answer =
        playfield_.frozenMessageBox("Clear the top ten?", Buttons::yesNo, "Clear Vexle records");
    if (answer != Answer::yes) {
        return;
    }
    if (const auto error = scores_.clear()) {
        playfield_.frozenMessageBox(notClearedText(scores_.path(), *error), Buttons::ok,
                                    "Clear Vexle records");
    }
}

}  // namespace vexle
