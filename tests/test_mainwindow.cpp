// SPDX-License-Identifier: MIT
// The main window on the offscreen platform: layout, stacking, pointers, clicks.

#include <QCheckBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include "desktop/look.h"
#include "window_world.h"
#include "desktop/instructionswindow.h"
#include "desktop/mainwindow.h"
#include "desktop/toptenwindow.h"

using namespace vexle;
using vexle::testing::WindowWorld;

namespace {

// In the field's own pixels, and for hidden items too. Some tests pass the point to the window's
// handle, which relies on the field starting at the window's top left corner.
QPoint centreOf(MainWindow& window, ItemRef ref) { return window.field().geometry(ref).center(); }

// Answers the next modal message box with the button given, noting its title and text.
void answerNextMessageBox(QMessageBox::StandardButton button, QString* seen) {
    // The dialog blocks its caller, so this must be called before the dialog is opened. The timer
    // then fires in the dialog's own event loop, and `seen` must live until that has happened.
    QTimer::singleShot(0, [button, seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // With no box open the note differs from any expected text, so the caller's comparison
        // fails instead of a null pointer being used.
        if (box == nullptr) {
            *seen = "no message box";
            return;
        }
        *seen = box->windowTitle() + "|" + box->text();
        // Pressed last, since the click ends the box whose title and text were just read. The box
        // must have the given button.
        box->button(button)->click();
    });
}

// Typed key by key, each with its text, as a keyboard layout that has the
// letter sends it.
void typeKeys(QWidget* widget, const QString& text) {
    for (const QChar letter : text) {
        // The key code is 0 because the line edit inserts the event's text. A character outside
        // the 16-bit range would be split into two events here.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(letter));
        QApplication::sendEvent(widget, &press);
    }
}

// The score file's bytes; empty when there is no file.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    // A missing file and an empty one look the same, so tests that care use QFile::exists.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // Replaces whatever the file held; the destructor closes and flushes it before a window reads
    // it.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// Rows count from 1, so row 1 shows slot 0 of the table. The label must exist, as the result of
// the search is not checked.
QString scoreCell(const QWidget& topTen, int row) {
    return topTen.findChild<QLabel*>(QString("showscre(%1)").arg(row))->text();
}

// Shows the window and starts a game with its ticker held, so nothing on the
// field moves but what the test moves. False when the window never came on
// screen.
bool showHeldGame(MainWindow& window) {
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        return false;
    }
    // Starting a game starts the ticker, so the stop has to come second. No events are handled
    // between the two calls, so no beat can slip in.
    window.playfield().playit();
    window.ticker().stop();
    return true;
}

}  // namespace

// Each test builds a MainWindow from the parts of a new WindowWorld and drives it with clicks,
// keys or direct calls. Modal dialogs block the call that opens them, so a zero timer set
// beforehand answers them from inside. Clicks sent to a widget test that widget; clicks sent to
// windowHandle() also pass through Qt's choice of the widget under the point and its double-click
// detection.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before any window exists, so that every window is laid out with the same font.
    void initTestCase() {
        installFontSubstitutes();
        QApplication::setFont(layoutFont("MS Sans Serif", 8, false));
    }

    // Runs before every test and every data row, so no score file is carried over. The windows are
    // locals of the tests and are gone before the world they were built from is replaced.
    void init() { world_ = std::make_unique<WindowWorld>(); }

    void layoutAtLoad() {
        MainWindow window(world_->parts());
        QCOMPARE(window.windowTitle(), QString("Vexle - Shoot the Villians"));
        QCOMPARE(window.size(), QSize(443, 394));
        // Equal limits keep the player from resizing the window.
        QCOMPARE(window.minimumSize(), window.maximumSize());
        QCOMPARE(window.palette().color(QPalette::Window), QColor(0, 192, 0));
        QCOMPARE(window.item({Item::Playit})->geometry(), QRect(168, 360, 97, 17));
        QCOMPARE(window.item({Item::clrten})->geometry(), QRect(360, 360, 81, 17));
        const QWidget* status = window.item({Item::stat4});
        // The label's own geometry is relative to its parent, so its corner is mapped to the
        // window before comparing.
        QCOMPARE(QRect(status->mapTo(&window, QPoint()), status->size()), QRect(296, 376, 145, 17));
        QCOMPARE(qobject_cast<QPushButton*>(window.item({Item::topten}))->text(),
                 QString("Top Ten games"));
        QCOMPARE(qobject_cast<QLabel*>(window.item({Item::stat}))->text(), QString("Shots- 0"));
        QVERIFY(qobject_cast<QCheckBox*>(window.item({Item::Check1}))->isChecked());
        QVERIFY(!window.ticker().isActive());
        window.show();
        for (Item hidden : {Item::bad0, Item::bad1, Item::badr, Item::momma, Item::badr3}) {
            QVERIFY(!window.field().isShown({hidden}));
        }
        QVERIFY(!window.field().isShown({Item::Picture1, 14}));
    }

    void playScattersTheScenery() {
        MainWindow window(world_->parts());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseClick(window.item({Item::Playit}), Qt::LeftButton);
        QVERIFY(window.playfield().state().playing);
        QVERIFY(!window.item({Item::Playit})->isEnabled());
        QVERIFY(window.ticker().isActive());
        QCOMPARE(window.ticker().interval(), 200);
        // Qt's default coarse timer may be off by 5 percent, 10 ms on a beat of 200; the precise
        // one keeps to the millisecond.
        QCOMPARE(window.ticker().timerType(), Qt::PreciseTimer);
        for (int i = 0; i < treeCount; ++i) {
            QVERIFY(window.field().isShown({Item::Picture1, i}));
        }
        QCOMPARE(qobject_cast<QLabel*>(window.item({Item::stat}))->text(), QString("Shots- 25"));
    }

    // The leader and the scenery are picture boxes: they stand above the other
    // figures, so a tree over a villain takes the shot and it is a miss.
    void sceneryCoversFiguresForClicks() {
        MainWindow window(world_->parts());
        QVERIFY(showHeldGame(window));
        Services& screen = window.services();
        // Tree 2 alone stays visible, and the houses and stones are hidden below, so that no
        // randomly placed piece can lie over the villain and spoil the second click.
        for (int i = 0; i < treeCount; ++i) {
            screen.setVisible({Item::Picture1, i}, i == 2);
        }
        for (int i = 0; i < houseCount; ++i) {
            screen.setVisible({Item::house, i}, false);
        }
        for (int i = 0; i < stoneCount; ++i) {
            screen.setVisible({Item::stone, i}, false);
        }
        screen.moveTo({Item::bad0}, 1500, 1500);
        screen.setVisible({Item::bad0}, true);
        // Same corner as the villain, so the tree covers the point that is clicked.
        screen.moveTo({Item::Picture1, 2}, 1500, 1500);
        const QPoint onFigure = centreOf(window, {Item::bad0});
        QCOMPARE(window.field().itemAt(onFigure), ItemRef({Item::Picture1, 2}));
        QTest::mouseClick(&window.field(), Qt::LeftButton, {}, onFigure);
        // The tree took the click: one shot of 25 is gone and nothing is scored.
        QCOMPARE(window.playfield().state().shots, 24);
        QCOMPARE(window.playfield().state().score, 0);

        screen.setVisible({Item::Picture1, 2}, false);
        QTest::mouseClick(&window.field(), Qt::LeftButton, {}, onFigure);
        // The same point now reaches the villain, for 5 points, and the shots stay at 24 because a
        // hit costs none.
        QCOMPARE(window.playfield().state().score, 5);
        QCOMPARE(window.playfield().state().shots, 24);
    }

    // The leader stands above the scenery: wherever a house, a tree or a stone
    // lies under him, a click there reaches him.
    void theLeaderStandsAboveTheScenery_data() {
        QTest::addColumn<int>("element");
        QTest::addColumn<QPoint>("offset");  // of the scenery from the leader, in twips
        QTest::newRow("house to his lower right") << int(Item::house) << QPoint(240, 240);
        QTest::newRow("tree to his upper left") << int(Item::Picture1) << QPoint(-240, -240);
        QTest::newRow("stone right on him") << int(Item::stone) << QPoint(0, 0);
    }
    void theLeaderStandsAboveTheScenery() {
        QFETCH(int, element);
        QFETCH(QPoint, offset);
        MainWindow window(world_->parts());
        QVERIFY(showHeldGame(window));
        Services& screen = window.services();
        // The column carries the item as an int; it is turned back here and paired with index 1,
        // one piece of that kind of scenery.
        const ItemRef piece{Item(element), 1};
        screen.moveTo({Item::bad1}, 1500, 1500);
        screen.setVisible({Item::bad1}, true);
        screen.moveTo(piece, 1500 + offset.x(), 1500 + offset.y());
        const ItemRef leader{Item::bad1};
        const QRect overlap = window.field().geometry(leader) & window.field().geometry(piece);
        // Without a shared area the click below would reach the leader whatever the stacking, and
        // the test would prove nothing.
        QVERIFY(!overlap.isEmpty());
        // The middle of the shared area belongs to both, so the answer depends on the stacking
        // alone.
        QCOMPARE(window.field().itemAt(overlap.center()), leader);
        // Through the window system's path, as a real click comes.
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, overlap.center());
        // A hit on the leader scores 10, costs no shot and hides him, as the next two checks show.
        QCOMPARE(window.playfield().state().score, 10);
        QCOMPARE(window.playfield().state().shots, 25);
        QVERIFY(!window.field().isShown(leader));
    }

    void aQuickSecondPressIsASecondShot() {
        MainWindow window(world_->parts());
        QVERIFY(showHeldGame(window));
        // Through the window system's path, where Qt turns the second of two
        // quick presses into a double click.
        const QPoint bareGround(pixels(100), pixels(5200));
        QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, bareGround);
        // Both presses count: 25 - 2 = 23. A field that handled plain presses alone would lose the
        // second one.
        QCOMPARE(window.playfield().state().shots, 23);
        const QPoint onHouse = centreOf(window, {Item::house, 0});
        QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, onHouse);
        // The same holds on scenery: 23 - 2 = 21.
        QCOMPARE(window.playfield().state().shots, 21);
    }

    void labelsAndHiddenFiguresTakeNoShots() {
        MainWindow window(world_->parts());
        QVERIFY(showHeldGame(window));
        QTest::mouseClick(window.item({Item::stat3}), Qt::LeftButton);
        QTest::mouseClick(window.item({Item::stat}), Qt::LeftButton);
        // Clicks on the labels stay with the labels and do not reach the field below them.
        QCOMPARE(window.playfield().state().shots, 25);
        // Beside the status line's last box is the field's ground.
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(442, 385));
        // The last box starts at 296 and is 145 wide, so it ends before column 441; the window is
        // 443 wide, and column 442 is bare field.
        QCOMPARE(window.playfield().state().shots, 24);
        window.services().moveTo({Item::bad2}, 4000, 4800);
        window.services().moveTo({Item::Picture1, 0}, 0, 0);
        QVERIFY(!window.field().isShown({Item::bad2}));
        // Nothing shown may lie at this point. The hidden villain does not count, so the field
        // reports no item at all.
        QCOMPARE(window.field().itemAt(centreOf(window, {Item::bad2})), std::nullopt);
        QTest::mouseClick(&window.field(), Qt::LeftButton, {}, centreOf(window, {Item::bad2}));
        // The click goes through the hidden figure to the ground: a miss that costs a shot and
        // scores nothing.
        QCOMPARE(window.playfield().state().shots, 23);
        QCOMPARE(window.playfield().state().score, 0);
    }

    // The pointer follows what is under it, and what comes and goes under a
    // still pointer.
    void thePointerFollowsTheField() {
        MainWindow window(world_->parts());
        QVERIFY(showHeldGame(window));
        Services& screen = window.services();
        screen.moveTo({Item::bad0}, 1500, 1500);
        screen.setVisible({Item::bad0}, true);
        // The scenery was scattered by the new game and may lie here too; raising the villain puts
        // him on top of it.
        window.field().raise({Item::bad0});
        const QPoint onFigure = centreOf(window, {Item::bad0});
        // Both parts are needed: the two sights are told apart by their pictures, while the arrow
        // has no picture and is known by its shape.
        const auto shows = [&window](const QCursor& pointer) {
            return window.field().cursor().pixmap().toImage() == pointer.pixmap().toImage() &&
                   window.field().cursor().shape() == pointer.shape();
        };
        // The one move in this test. Every later change of the pointer must come from the figure
        // appearing or going, with the mouse at rest.
        QTest::mouseMove(window.windowHandle(), onFigure);
        QVERIFY(shows(redSight()));
        screen.setVisible({Item::bad0}, false);
        // Asked after the villain is hidden: what is left under the pointer depends on the
        // scattering, and the expected pointer with it.
        const bool onScenery = window.field().itemAt(onFigure).has_value();
        QVERIFY(shows(onScenery ? QCursor(Qt::ArrowCursor) : blackSight()));
        screen.setVisible({Item::bad0}, true);
        QVERIFY(shows(redSight()));
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, onFigure);
        QCOMPARE(window.playfield().state().score, 5);
        // The hit hid the villain, so the pointer must drop the red sight without another move.
        QVERIFY(shows(onScenery ? QCursor(Qt::ArrowCursor) : blackSight()));
    }

    void pointers() {
        MainWindow window(world_->parts());
        const QPixmap red = redSight().pixmap();
        QVERIFY(!red.isNull());
        QCOMPARE(redSight().hotSpot(), QPoint(16, 16));
        const QImage black = blackSight().pixmap().toImage();
        QCOMPARE(window.cursor().pixmap().toImage(), black);
        QCOMPARE(window.field().cursor().pixmap().toImage(), black);
        QCOMPARE(window.field().cursorOver(Item::background).pixmap().toImage(), black);
        // Every figure that scores when shot gets the red sight.
        for (Item villain : {Item::bad0, Item::bad2, Item::badr, Item::badl, Item::bad1}) {
            QCOMPARE(window.field().cursorOver(villain).pixmap().toImage(), red.toImage());
        }
        for (ItemRef plain : {ItemRef{Item::momma}, ItemRef{Item::POLICE}, ItemRef{Item::house, 1},
                              ItemRef{Item::Picture1, 9}, ItemRef{Item::stone, 6}}) {
            // The pointer is chosen by the kind of item, so the index in the list plays no part.
            QCOMPARE(window.field().cursorOver(plain.item).shape(), Qt::ArrowCursor);
        }
        // In Qt a child widget takes over its parent's cursor unless it has its own, so without
        // one these controls would show the window's black sight.
        for (Item control : {Item::Quit, Item::stat2, Item::Check1}) {
            QCOMPARE(window.item({control})->cursor().shape(), Qt::ArrowCursor);
        }
    }

    void clearTopTen_data() {
        QTest::addColumn<bool>("fileBefore");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("fileAfter");
        QTest::newRow("yes deletes") << true << int(QMessageBox::Yes) << false;
        QTest::newRow("no keeps") << true << int(QMessageBox::No) << true;
        QTest::newRow("yes without a file creates none") << false << int(QMessageBox::Yes) << false;
    }
    void clearTopTen() {
        QFETCH(bool, fileBefore);
        QFETCH(int, answer);
        QFETCH(bool, fileAfter);
        // As long as a full file: ten records of 45 bytes. The window leaves the contents alone
        // unless the answer is Yes, so any bytes will do.
        const QByteArray stored(450, '7');
        const QString path = world_->scorePath();
        if (fileBefore) {
            QVERIFY(writeBytes(path, stored));
        }
        MainWindow window(world_->parts());
        window.show();
        QString seen;
        // Must come before the click, which does not return until the box is closed.
        answerNextMessageBox(static_cast<QMessageBox::StandardButton>(answer), &seen);
        QTest::mouseClick(window.item({Item::clrten}), Qt::LeftButton);
        // Also fails when no box came up, as `seen` then holds the helper's note.
        QCOMPARE(seen, QString("Clear Vexle records|Clear the top ten?"));
        QCOMPARE(QFile::exists(path), fileAfter);
        if (fileAfter) {
            QCOMPARE(fileBytes(path), stored);
        }
    }

    // The playfield holds the keyboard focus from the start, so keys pressed
    // during a game reach no button; Tab still leads to the buttons.
    void keysDuringAGameChangeNothing() {
        MainWindow window(world_->parts());
        window.show();
        // The application has a focus widget only while one of its windows is active, so the
        // checks below need this wait.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(QApplication::focusWidget(), &window);
        QTest::mouseClick(window.item({Item::Playit}), Qt::LeftButton);
        QTest::mouseClick(&window.field(), Qt::LeftButton, {}, QPoint(200, 347));  // a miss
        // Neither the Play button nor the field took the focus when clicked.
        QCOMPARE(QApplication::focusWidget(), &window);
        // A copy, so it keeps the values from before the keys.
        const PlayfieldState before = window.playfield().state();
        // Keys that would press a button or toggle the check box if one of them had the focus.
        for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            QTest::keyClick(QApplication::focusWidget(), key);
        }
        QVERIFY(window.playfield().state().playing);
        QCOMPARE(window.playfield().state().shots, before.shots);
        QCOMPARE(window.playfield().state().score, before.score);
        QVERIFY(qobject_cast<QCheckBox*>(window.item({Item::Check1}))->isChecked());
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QCOMPARE(QApplication::focusWidget(), &window);

        QTest::keyClick(&window, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), window.item({Item::Quit}));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), window.item({Item::instruct}));
    }

    // The keys of the buttons press them, as a click would at that moment; the
    // tooltips name them, and Clear top 10 has none. (Ctrl+Q is pressed for
    // real by the end-to-end tests: it ends the program.)
    void keysPressTheirButtons() {
        MainWindow window(world_->parts());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const QList<QPair<Item, QString>> tips = {
            {Item::Quit, "Quit (Ctrl+Q)"},
            {Item::instruct, "Instructions (F1)"},
            {Item::Playit, "Play (Ctrl+N, F2)"},
            {Item::topten, "Top Ten games (Ctrl+T)"},
            {Item::clrten, ""},
        };
        for (const auto& [button, tip] : tips) {
            QCOMPARE(window.item({button})->toolTip(), tip);
        }

        QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
        QVERIFY(window.playfield().state().playing);
        // Stopped by hand, because this game was started by its key and not by showHeldGame.
        window.ticker().stop();
        QTest::mouseClick(&window.field(), Qt::LeftButton, {}, QPoint(200, 347));  // a miss
        // A new game would scatter the scenery again and set the shots back to 25, so the house's
        // place and the 24 shots show that neither key started one.
        const QRect house = window.field().geometry({Item::house, 0});
        QTest::keyClick(&window, Qt::Key_F2);  // Play is disabled during a game
        QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(window.playfield().state().shots, 24);
        QCOMPARE(window.field().geometry({Item::house, 0}), house);

        // The windows go by the names the game has always given them.
        QTest::keyClick(&window, Qt::Key_F1);
        // Found by object name, then cast, so both the name and the class are checked.
        QVERIFY(qobject_cast<InstructionsWindow*>(window.findChild<QWidget*>("vexle3")));
        QTest::keyClick(&window, Qt::Key_T, Qt::ControlModifier);
        QVERIFY(qobject_cast<TopTenWindow*>(window.findChild<QWidget*>("vexle2")));
        QVERIFY(window.playfield().state().playing);
    }

    // The name prompt says why a key did nothing, under its field, while that holds.
    void theNamePromptSaysWhyAKeyDidNothing() {
        MainWindow window(world_->parts());
        QVERIFY(showHeldGame(window));
        QStringList notices;
        QTimer::singleShot(0, [&notices] {
            auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog != nullptr);
            auto* entry = dialog->findChild<QLineEdit*>();
            // Tells the notice from the prompt by its place: the prompt's label is above the
            // entry, the notice below it.
            const auto notice = [dialog, entry] {
                for (const QLabel* label : dialog->findChildren<QLabel*>()) {
                    if (label->y() > entry->y()) {
                        return label->text();
                    }
                }
                return QString("no line under the field");
            };
            const QSize size = dialog->size();
            // One notice is noted after each group. "Ann" fits, the second is refused as a letter,
            // and "e" clears that notice. "Anne" plus 17 characters makes 21, so the last one is
            // refused as too long, and so is the "x".
            for (const QString& keys : {QString("Ann"), QString::fromUtf8("\u65E5"), QString("e"),
                                        QString("Fitzgerald-Smythe"), QString("x")}) {
                typeKeys(entry, keys);
                QCoreApplication::processEvents();
                notices << notice();
            }
            // Takes the name from 20 characters to 19; with room again, the notice must go.
            QTest::keyClick(entry, Qt::Key_Backspace);
            QCoreApplication::processEvents();
            notices << notice();
            // The dialog must not change its size as the notice comes and goes.
            QCOMPARE(dialog->size(), size);
            QTest::keyClick(entry, Qt::Key_Return);
        });
        // Ends the game at once with a score of 0, which still makes an empty table, so the prompt
        // opens. The call returns after the timer's Return key has closed it.
        window.playfield().gameover();
        const QString noLetter = "Only letters of Western European languages can be stored";
        const QString tooLong = "Names are kept to 20 characters";
        QCOMPARE(notices, QStringList({"", noLetter, "", tooLong, tooLong, ""}));
        // The name starts at byte 25 of a record and is 20 bytes long; the 19 characters left
        // after Backspace are filled up with a blank.
        QCOMPARE(fileBytes(world_->scorePath()).mid(25, 20), QByteArray("AnneFitzgerald-Smyt "));
    }

    // Enter at the confirmation answers No, the default.
    void enterAtTheClearConfirmationKeepsTheTable() {
        const QByteArray stored(450, '7');
        const QString path = world_->scorePath();
        QVERIFY(writeBytes(path, stored));
        MainWindow window(world_->parts());
        window.show();
        bool noIsDefault = false;
        // Set before clearTopTen, which blocks until the box is answered.
        QTimer::singleShot(0, [&noIsDefault] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box != nullptr);
            // Checked apart from the key press: the file staying whole would not show which button
            // was the default.
            noIsDefault = box->defaultButton() == box->button(QMessageBox::No);
            QTest::keyClick(box, Qt::Key_Return);
        });
        window.clearTopTen();
        QVERIFY(noIsDefault);
        QCOMPARE(fileBytes(path), stored);
    }

    // The name prompt takes 20 characters at most, and only ones the score file
    // can store; what it shows is what is kept.
    void theNamePromptTakesOnlyWhatCanBeKept() {
        MainWindow window(world_->parts());
        QVERIFY(showHeldGame(window));
        QString shown;
        QTimer::singleShot(0, [&shown] {
            auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog != nullptr);
            auto* entry = dialog->findChild<QLineEdit*>();
            typeKeys(entry, QString::fromUtf8("\u03A9Zo\u00EB \u20AC5 \u65E5Fitzgerald-Smythe"));
            // Inserted in one piece, as a paste would be, since typeKeys would split this
            // character in two.
            entry->insert(QString::fromUtf8("\U0001F600"));
            // Read while the dialog is still open, to compare what the player saw with what was
            // stored.
            shown = entry->text();
            QTest::keyClick(entry, Qt::Key_Return);
        });
        window.playfield().gameover();
        // The first and the ninth character are refused. "Zoë €5 " has 7 characters, so 13 of the
        // surname fit, up to "Sm", which makes 20.
        const QString kept = QString::fromUtf8("Zo\u00EB \u20AC5 Fitzgerald-Sm");
        QCOMPARE(shown, kept);
        // One byte for each character, so 20 characters fill the field exactly. The literal is
        // split because the 5 would otherwise be read as part of the hex escape before it.
        QCOMPARE(fileBytes(world_->scorePath()).mid(25, 20), QByteArray("Zo\xEB \x80"
                                                                        "5 Fitzgerald-Sm"));
    }

    // An input box given no character rule, or a null one, takes every
    // character up to its length.
    void anInputBoxWithoutACharacterRuleTakesAll_data() {
        QTest::addColumn<bool>("nullRule");
        QTest::newRow("no rule given") << false;
        QTest::newRow("null rule") << true;
    }
    void anInputBoxWithoutACharacterRuleTakesAll() {
        QFETCH(bool, nullRule);
        MainWindow window(world_->parts());
        window.show();
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog != nullptr);
            auto* entry = dialog->findChild<QLineEdit*>();
            typeKeys(entry, QString::fromUtf8("\u65E5Zo\u00EB \u20AC5 and more"));
            QTest::keyClick(entry, Qt::Key_Return);
        });
        // Sets the length alone, so the rule keeps its default in the first row; the second row
        // replaces it with null.
        EntryLimit limit{8};
        if (nullRule) {
            limit.accepts = nullptr;
        }
        const std::string entered = window.services().inputBox("Name?", "Vexle", "", limit);
        // Eight characters, the last a blank: the count includes letters the score file could not
        // hold, and the end is not trimmed.
        QCOMPARE(QString::fromStdString(entered), QString::fromUtf8("\u65E5Zo\u00EB \u20AC5 "));
    }

    // The confirmation freezes a running game like the end-of-game dialogs.
    void theConfirmationFreezesTheGame() {
        MainWindow window(world_->parts());
        window.show();
        window.playfield().playit();
        bool frozen = false;
        QTimer::singleShot(0, [&] {
            // Read while the box is open; after clearTopTen returns the field is no longer frozen.
            frozen = window.playfield().frozen();
            // Would be a miss and cost a shot in a running game; the 25 shots below show that it
            // was ignored.
            window.playfield().click({Item::background});
            QApplication::activeModalWidget()->close();
        });
        window.clearTopTen();
        QVERIFY(frozen);
        QCOMPARE(window.playfield().state().shots, 25);
        QVERIFY(!window.playfield().frozen());
    }

    // Showing an open window only brings it forward: the top ten keeps what it
    // read, the instructions stay one window.
    void anOpenWindowIsNotLoadedAgain() {
        MainWindow window(world_->parts());
        window.show();
        QTest::mouseClick(window.item({Item::topten}), Qt::LeftButton);
        auto* topTen = window.findChild<TopTenWindow*>();
        QVERIFY(topTen != nullptr && topTen->isVisible());
        QCOMPARE(scoreCell(*topTen, 1), QString("0"));
        ScoreTable table;
        table[0].score = makeScoreText(77);
        // The file changes behind the open window, so a second load would show 77 instead of 0.
        QVERIFY(!world_->scores.save(table));
        QTest::mouseClick(window.item({Item::topten}), Qt::LeftButton);
        QCOMPARE(window.findChildren<TopTenWindow*>().size(), 1);
        QCOMPARE(scoreCell(*topTen, 1), QString("0"));
        topTen->close();
        // Closing only schedules the window's deletion, and no event loop runs here to carry it
        // out. Without this line the old window could still be found below.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::mouseClick(window.item({Item::topten}), Qt::LeftButton);
        // A new window reads the file again and shows the score stored in the meantime.
        QCOMPARE(scoreCell(*window.findChild<TopTenWindow*>(), 1), QString("77"));

        QTest::mouseClick(window.item({Item::instruct}), Qt::LeftButton);
        QTest::mouseClick(window.item({Item::instruct}), Qt::LeftButton);
        QCOMPARE(window.findChildren<InstructionsWindow*>().size(), 1);
        QVERIFY(window.findChild<InstructionsWindow*>()->isVisible());
    }

private:
    // Owns the score file and the parts the windows are built from, so it must outlive every
    // window of a test.
    std::unique_ptr<WindowWorld> world_;
};

// Creates the QApplication that widgets, focus and modal dialogs need.
QTEST_MAIN(MainWindowTest)
#include "test_mainwindow.moc"
