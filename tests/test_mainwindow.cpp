// The main window on the offscreen platform: layout, stacking, pointers, clicks.

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "platform/look.h"
#include "windows/vexle1.h"

using namespace vexle;

namespace {

QPoint centreOf(const QWidget* widget) { return widget->geometry().center(); }

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        installFontSubstitutes();
        QApplication::setFont(layoutFont("MS Sans Serif", 8, false));
        QDir::setCurrent(folder_.path());
    }

    void layoutAtLoad() {
        Vexle1 window;
        QCOMPARE(window.windowTitle(), QString("Vexle - Shoot the Villians"));
        QCOMPARE(window.size(), QSize(443, 394));
        QCOMPARE(window.minimumSize(), window.maximumSize());
        QCOMPARE(window.palette().color(QPalette::Window), QColor(0, 192, 0));
        QCOMPARE(window.item({Item::Playit})->geometry(), QRect(168, 360, 97, 17));
        QCOMPARE(window.item({Item::clrten})->geometry(), QRect(360, 360, 81, 17));
        QCOMPARE(window.item({Item::stat4})->geometry(), QRect(296, 376, 145, 17));
        QCOMPARE(qobject_cast<QPushButton*>(window.item({Item::topten}))->text(),
                 QString("Top Ten games"));
        QCOMPARE(qobject_cast<QLabel*>(window.item({Item::stat}))->text(), QString("Shots- 0"));
        QVERIFY(qobject_cast<QCheckBox*>(window.item({Item::Check1}))->isChecked());
        QVERIFY(!window.ticker().isActive());
        window.show();
        for (Item hidden : {Item::bad0, Item::bad1, Item::badr, Item::momma, Item::badr3}) {
            QVERIFY(!window.item({hidden})->isVisible());
        }
        QVERIFY(!window.item({Item::Picture1, 14})->isVisible());
    }

    void playScattersTheScenery() {
        Vexle1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseClick(window.item({Item::Playit}), Qt::LeftButton);
        QCOMPARE(window.playfield().state().playing, 'Y');
        QVERIFY(!window.item({Item::Playit})->isEnabled());
        QVERIFY(window.ticker().isActive());
        QCOMPARE(window.ticker().interval(), 200);
        QCOMPARE(window.ticker().timerType(), Qt::PreciseTimer);
        for (int i = 0; i < treeCount; ++i) {
            QVERIFY(window.item({Item::Picture1, i})->isVisible());
        }
        QCOMPARE(qobject_cast<QLabel*>(window.item({Item::stat}))->text(), QString("Shots- 25"));
    }

    // The leader and the scenery are picture boxes: they stand above the other
    // figures, so a tree over a villain takes the shot and it is a miss.
    void sceneryCoversFiguresForClicks() {
        Vexle1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.playfield().playit();
        window.ticker().stop();
        Services& screen = window.services();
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
        screen.moveTo({Item::Picture1, 2}, 1500, 1500);
        QCOMPARE(window.childAt(centreOf(window.item({Item::bad0}))),
                 window.item({Item::Picture1, 2}));
        QTest::mouseClick(&window, Qt::LeftButton, {}, centreOf(window.item({Item::bad0})));
        QCOMPARE(window.playfield().state().shots, 24.0f);
        QCOMPARE(window.playfield().state().score, 0);

        screen.setVisible({Item::Picture1, 2}, false);
        const QPoint onFigure = centreOf(window.item({Item::bad0}));
        QTest::mouseClick(window.childAt(onFigure), Qt::LeftButton);
        QCOMPARE(window.playfield().state().score, 5);
        QCOMPARE(window.playfield().state().shots, 24.0f);
    }

    void aQuickSecondPressIsASecondShot() {
        Vexle1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.playfield().playit();
        window.ticker().stop();
        // Through the window system's path, where Qt turns the second of two
        // quick presses into a double click.
        const QPoint bareGround(pixels(100), pixels(5200));
        QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, bareGround);
        QCOMPARE(window.playfield().state().shots, 23.0f);
        const QPoint onHouse = centreOf(window.item({Item::house, 0}));
        QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, onHouse);
        QCOMPARE(window.playfield().state().shots, 21.0f);
    }

    void labelsAndHiddenFiguresTakeNoShots() {
        Vexle1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.playfield().playit();
        window.ticker().stop();
        QTest::mouseClick(window.item({Item::stat3}), Qt::LeftButton);
        QTest::mouseClick(window.item({Item::stat}), Qt::LeftButton);
        QCOMPARE(window.playfield().state().shots, 25.0f);
        QWidget* hidden = window.item({Item::bad2});
        window.services().moveTo({Item::bad2}, 4000, 4800);
        window.services().moveTo({Item::Picture1, 0}, 0, 0);
        QVERIFY(!hidden->isVisible());
        QCOMPARE(window.childAt(centreOf(hidden)), nullptr);
    }

    void pointers() {
        Vexle1 window;
        const QPixmap red = redSight().pixmap();
        QVERIFY(!red.isNull());
        QCOMPARE(redSight().hotSpot(), QPoint(16, 16));
        QCOMPARE(window.cursor().pixmap().toImage(), blackSight().pixmap().toImage());
        for (Item villain : {Item::bad0, Item::bad2, Item::badr, Item::badl, Item::bad1}) {
            QCOMPARE(window.item({villain})->cursor().pixmap().toImage(), red.toImage());
        }
        for (ItemRef plain : {ItemRef{Item::momma}, ItemRef{Item::POLICE}, ItemRef{Item::house, 1},
                              ItemRef{Item::Picture1, 9}, ItemRef{Item::stone, 6},
                              ItemRef{Item::Quit}, ItemRef{Item::stat2}, ItemRef{Item::Check1}}) {
            QCOMPARE(window.item(plain)->cursor().shape(), Qt::ArrowCursor);
        }
    }

private:
    QTemporaryDir folder_;
};

QTEST_MAIN(MainWindowTest)
#include "test_mainwindow.moc"
