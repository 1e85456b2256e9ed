// SPDX-License-Identifier: MIT
#include "windows/mainwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <utility>

#include "platform/fielditems.h"
#include "platform/look.h"
#include "platform/storetexts.h"
#include "windows/toptenwindow.h"
#include "windows/instructionswindow.h"

namespace vexle {
namespace {

constexpr int clientWidth = 6645;
constexpr int clientHeight = 5910;
constexpr int buttonTop = 5400;
constexpr int statusTop = 5640;
constexpr int rowHeight = 255;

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
      services_(*this, ticker_, sound_, [this](ItemRef ref) { return item(ref); }),
      playfield_(services_, world.random, world.clock, scores_) {
    setObjectName("vexle1");
    layOutWindow(*this, "Vexle - Shoot the Villians", {555, 675, clientWidth, clientHeight});
    setWindowIcon(picture("sight_black"));
    setCursor(blackSight());
    ticker_.setTimerType(Qt::PreciseTimer);
    connect(&ticker_, &QTimer::timeout, this, [this] { playfield_.tick(); });
    buildField();
    buildControls();
    // The playfield, not a button, holds the keyboard focus, so no key press
    // ends or changes a game by accident; Tab still leads to the buttons.
    setFocusPolicy(Qt::StrongFocus);
    setFocus();
    playfield_.load();
    // The figures and the scenery are hidden until Play: their pictures and
    // pointers wait until the window is on screen, or until first asked for.
    built_ = true;
    afterFirstFrame(*this, [this] { dressField(); });
}

QWidget* MainWindow::item(ItemRef ref) const {
    if (built_) {
        dressField();
    }
    for (const auto& [itemRef, widget] : items_) {
        if (itemRef == ref) {
            return widget;
        }
    }
    return nullptr;
}

// Later children stand in front: the image-box figures first, then the
// scenery, then the leader, so that scenery covers the other figures but a
// player can always see, and shoot, the man who shoots back.
void MainWindow::buildField() {
    for (const FieldItemKind& kind : fieldItems()) {
        const QString picture = kind.picture != nullptr ? kind.picture : "";
        if (kind.pictureBox) {
            addPictureBox(kind.ref, picture);
        } else {
            addImageBox(kind.ref, picture, kind.widthTwips, kind.heightTwips);
        }
    }
}

// An image box takes the size of its picture; a picture box keeps its own.
void MainWindow::dressField() const {
    if (undressed_.empty()) {
        return;
    }
    for (const auto& [box, pictureName, keepsSize] : std::exchange(undressed_, {})) {
        box->setPixmap(picture(pictureName));
        if (!keepsSize) {
            box->resize(box->pixmap().deviceIndependentSize().toSize());
        }
    }
    for (const auto& [ref, widget] : items_) {
        if (showsRedSight(ref.item)) {
            widget->setCursor(redSight());
        }
    }
}

void MainWindow::buildControls() {
    const auto command = [this](QPushButton* button, void (MainWindow::*handler)()) {
        connect(button, &QPushButton::clicked, this, handler);
    };
    command(addButton({Item::Quit}, "Quit", 0, 855), &MainWindow::quit);
    command(addButton({Item::instruct}, "Instructions", 840, 1695), &MainWindow::showInstructions);
    auto* play = addButton({Item::Playit}, "Play", 2520, 1455);
    connect(play, &QPushButton::clicked, this, [this] { playfield_.playit(); });
    command(addButton({Item::topten}, "Top Ten games", 3960, 1455), &MainWindow::showTopTen);
    command(addButton({Item::clrten}, "Clear top 10", 5400, 1215), &MainWindow::clearTopTen);

    addLabel({Item::stat}, 0, statusTop, 1095, Qt::AlignLeft);
    addLabel({Item::stat2}, 1080, statusTop, 1095, Qt::AlignLeft);
    auto* sound = new QCheckBox("sound", this);
    sound->setGeometry(pixels(2160), pixels(statusTop), pixels(855), pixels(rowHeight));
    sound->setCursor(Qt::ArrowCursor);
    sound->setFocusPolicy(Qt::TabFocus);
    setGround(*sound, qtColour(Colour::buttonFace));
    items_.push_back({{Item::Check1}, sound});
    addLabel({Item::stat3}, 3000, statusTop, 1455, Qt::AlignHCenter);
    addLabel({Item::stat4}, 4440, statusTop, 2175, Qt::AlignHCenter);
    // The buttons reach a pixel into the status line: they keep their lower edge.
    for (Item button : {Item::Quit, Item::instruct, Item::Playit, Item::topten, Item::clrten}) {
        item({button})->raise();
    }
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

QLabel* MainWindow::addImageBox(ItemRef ref, const QString& pictureName, int width, int height) {
    auto* box = new QLabel(this);
    box->resize(pixels(width), pixels(height));
    if (!pictureName.isEmpty()) {
        undressed_.push_back({box, pictureName, false});
    }
    box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    box->setCursor(Qt::ArrowCursor);
    box->hide();
    items_.push_back({ref, box});
    takeClicks(box, ref);
    return box;
}

QLabel* MainWindow::addPictureBox(ItemRef ref, const QString& pictureName) {
    QLabel* box = addImageBox(ref, pictureName, pictureBoxSize, pictureBoxSize);
    if (!pictureName.isEmpty()) {
        undressed_.back().keepsSize = true;
    }
    setGround(*box, qtColour(Colour::green));
    return box;
}

QLabel* MainWindow::addLabel(ItemRef ref, int left, int top, int width, Qt::Alignment alignment) {
    auto* label = new QLabel(this);
    label->setGeometry(pixels(left), pixels(top), pixels(width), pixels(rowHeight));
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setTextFormat(Qt::PlainText);
    label->setCursor(Qt::ArrowCursor);
    setGround(*label, qtColour(Colour::buttonFace));
    items_.push_back({ref, label});
    takeClicks(label, ref);
    return label;
}

QPushButton* MainWindow::addButton(ItemRef ref, const QString& caption, int left, int width) {
    auto* button = new QPushButton(caption, this);
    button->setGeometry(pixels(left), pixels(buttonTop), pixels(width), pixels(rowHeight));
    button->setCursor(Qt::ArrowCursor);
    button->setFocusPolicy(Qt::TabFocus);
    items_.push_back({ref, button});
    return button;
}

void MainWindow::takeClicks(QWidget* widget, ItemRef ref) {
    clickable_.insert(widget, ref);
    widget->installEventFilter(this);
}

// Every press is a shot, a quick second one too: Qt reports it as a double click.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    const auto found = clickable_.constFind(watched);
    if (found == clickable_.constEnd() || !isShot(event)) {
        return QWidget::eventFilter(watched, event);
    }
    playfield_.click(*found);
    return true;
}

void MainWindow::mousePressEvent(QMouseEvent* event) {
    if (isShot(event)) {
        playfield_.click({Item::background});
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
