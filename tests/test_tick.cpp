// SPDX-License-Identifier: MIT
// The tick: delays, stays, the runners, the leader's fuse, the pace and the message.

#include <QTest>
#include <algorithm>

#include "game_fixture.h"

using namespace vexle;
using namespace vexle::testing;

// Drives a started game tick by tick and checks when things happen. A test gives most draws one
// base value, usually just under one so that the other figures stay away for a long time, and
// overrides by index the draws of the figure under test. It then steps the field and compares the
// state with what the fake screen shows. Once the draws for Play are used up, later ones come from
// the random source's fallback, which the re-arming tests set before the deciding tick.
class TickTest : public QObject {
    Q_OBJECT

private slots:
    // Delays of 150/16 (200/16 for the lady, 100/16 for the right runner, the
    // leader raised to 25) run out on the tick given; every other figure waits
    // 150 ticks or so.
    void aFigureComesOutInTheTickItsDelayRunsOut_data() {
        QTest::addColumn<int>("waitDraw");
        QTest::addColumn<int>("lifeDraw");
        QTest::addColumn<QString>("figure");
        QTest::addColumn<int>("tick");
        // The wait drops by the given step each tick and the figure appears once it is zero or
        // less: 9.375 by 2 leaves 1.375 after four ticks and falls below zero on the fifth. The
        // leader's 25 by 1 reaches exactly 0 on tick 25, which already counts.
        QTest::newRow("pistol villain, 9.375 by 2") << draw::wait0 << draw::life0 << "bad0" << 5;
        QTest::newRow("rifle villain, 9.375 by 3") << draw::wait2 << draw::life2 << "bad2" << 4;
        QTest::newRow("policeman, 9.375 by 3")
            << draw::waitpolice << draw::lifepolice << "POLICE" << 4;
        QTest::newRow("lady, 12.5 by 2") << draw::waitlady << draw::lifelady << "momma" << 7;
        QTest::newRow("leader, 25 by 1") << draw::wait1 << draw::fuse1 << "bad1" << 25;
        // Runners have no stay to draw, so -1 marks that there is no second override.
        QTest::newRow("right runner, 6.25 by 5") << draw::rwait << -1 << "badr" << 2;
        QTest::newRow("left runner, 9.375 by 5") << draw::lwait << -1 << "badl" << 2;
    }
    void aFigureComesOutInTheTickItsDelayRunsOut() {
        QFETCH(int, waitDraw);
        QFETCH(int, lifeDraw);
        QFETCH(QString, figure);
        QFETCH(int, tick);
        GameFixture game;
        if (lifeDraw >= 0) {
            game.playWith(justUnderOne, {{waitDraw, 1.0f / 16}, {lifeDraw, 0.5f}});
        } else {
            game.playWith(justUnderOne, {{waitDraw, 1.0f / 16}});
        }
        const std::string name = figure.toStdString();
        // Stopping one tick short proves the figure is not early; the single tick after it proves
        // it is not late.
        game.ticks(tick - 1);
        QVERIFY(!game.screen.visible[name]);
        game.field.tick();
        QVERIFY(game.screen.visible[name]);
        const PlayfieldState& s = game.field.state();
        if (name == "bad0") {
            QCOMPARE(s.life0, 11);  // the stay of 12 counted down in the same tick
        } else if (name == "bad1") {
            QCOMPARE(s.fuse1, 24);
        } else if (name == "badr") {
            QCOMPARE(game.screen.pictures["badr"], std::string("badr1"));
        }
    }

    void aStayOfZeroShowsAndReArmsInOneTick() {
        GameFixture game;
        game.playWith(justUnderOne, {{draw::wait0, 0.0f}, {draw::life0, 0.0f}});
        QCOMPARE(game.field.state().life0, 0);
        // Play hides the figures as well, so its entries must go before the order of show and hide
        // can be read from the log.
        game.screen.clearLog();
        game.random.fallback = 0.25f;
        game.field.tick();
        const auto& log = game.screen.log;
        const auto shown = std::find(log.begin(), log.end(), "show bad0");
        QVERIFY(shown != log.end());
        // Searching from the show onwards proves that the hide came after it.
        QVERIFY(std::find(shown, log.end(), "hide bad0") != log.end());
        QVERIFY(!game.screen.visible["bad0"]);
        // Re-armed from the fallback: 150 * 0.25 = 37.5 for the wait, and 25 * 0.25 = 6.25 rounded
        // to 6 for the stay.
        QCOMPARE(game.field.state().wait0, 37.5f);
        QCOMPARE(game.field.state().life0, 6);
    }

    void theRightRunnerRuns34Steps() {
        GameFixture game;
        // Draws 74 and 75, counted from 0, are the runner's top and left: 4500 * 0.5 + 1 = 2251,
        // and a left of 50, so the run ends at 2550.
        game.playWith(justUnderOne, {{draw::rwait, 0.0f}, {74, 0.5f}, {75, 0.0f}});
        const float start = game.field.state().rleft;
        QCOMPARE(start, 50.0f);
        for (int step = 1; step <= 33; ++step) {
            game.field.tick();
            QCOMPARE(game.field.state().rleft, start + 75.0f * static_cast<float>(step));
            QVERIFY(game.screen.visible["badr"]);
            // Five pictures repeat, so step 6 shows badr1 again.
            QCOMPARE(game.screen.pictures["badr"], "badr" + std::to_string((step - 1) % 5 + 1));
            QCOMPARE(game.screen.places["badr"], (FakeServices::Place{50 + 75 * step, 2251}));
        }
        game.random.fallback = 0.25f;
        // Step 33 stands at 50 + 33 * 75 = 2525, short of 2550. Step 34 would reach 2600, so the
        // runner is hidden and gets a new start at 4000 * 0.25 + 50 = 1050.
        game.field.tick();
        QVERIFY(!game.screen.visible["badr"]);
        QCOMPARE(game.field.state().rleft, 1050.0f);
        QCOMPARE(game.field.state().rframe, 1);
        QCOMPARE(game.field.state().rwait, 25.0f);
    }

    void theLeftRunnerRuns34StepsTheOtherWay() {
        GameFixture game;
        game.playWith(justUnderOne, {{draw::lwait, 0.0f}, {77, 0.0f}, {78, 0.0f}});
        QCOMPARE(game.field.state().lleft, 2550.0f);
        for (int step = 1; step <= 33; ++step) {
            game.field.tick();
            QCOMPARE(game.field.state().lleft, 2550.0f - 75.0f * static_cast<float>(step));
            QCOMPARE(game.screen.pictures["badl"], "badl" + std::to_string((step - 1) % 5 + 1));
        }
        QVERIFY(game.screen.visible["badl"]);
        // After 33 steps he is at 75, still right of his end at 50; one more step passes it.
        game.field.tick();
        QVERIFY(!game.screen.visible["badl"]);
    }

    void thePaceSwingsBetween45And205() {
        GameFixture game;
        game.playWithDraws(justUnderOne);  // the leader comes out after 150 ticks
        std::vector<int> intervals;
        for (int i = 0; i < 129; ++i) {
            game.field.tick();
            intervals.push_back(game.screen.tickerInterval);
        }
        QCOMPARE(intervals[0], 205);
        // The interval starts at 200 and goes up to 205 first, then turns. Falling to 45 takes 160
        // / 5 = 32 ticks and climbing back another 32, so 205 returns every 64 ticks.
        QCOMPARE(intervals[1], 200);
        QCOMPARE(intervals[32], 45);
        QCOMPARE(intervals[33], 50);
        QCOMPARE(intervals[64], 205);
        QCOMPARE(intervals[128], 205);
        for (std::size_t i = 0; i + 1 < intervals.size(); ++i) {
            QVERIFY(intervals[i] >= 45 && intervals[i] <= 205);
            // A difference of 5 at the turning points too means neither end value is held for two
            // ticks.
            QCOMPARE(std::abs(intervals[i + 1] - intervals[i]), 5);
        }
    }

    void aMessageIsWipedOnTheSixthTick() {
        GameFixture game;
        game.playWithDraws(justUnderOne);
        game.field.click({Item::background});
        for (int tick = 1; tick <= 5; ++tick) {
            game.field.tick();
            QCOMPARE(game.screen.captions["stat3"], std::string("Missed!"));
        }
        game.field.tick();
        QCOMPARE(game.screen.captions["stat3"], std::string());
        QCOMPARE(game.screen.colours["stat3"], Colour::buttonFace);
    }

    // Out on tick 25 with a fuse of 25, the leader shoots on tick 49. That
    // tick ends the game and skips the rifle villain due in it and the pace.
    void theLeaderShootsOnHis25thTickOut() {
        GameFixture game;
        // A zero draw is raised to a wait of 25. The rifle villain's wait is 150 * 0.97 = 145.5,
        // which 48 ticks of 3 bring to 1.5, so he would appear on tick 49.
        game.playWith(justUnderOne, {{draw::wait1, 0.0f}, {draw::wait2, 0.97f}});
        game.screen.inputAnswers = {"Zed"};
        game.ticks(48);
        QVERIFY(game.screen.visible["bad1"]);
        QVERIFY(game.screen.sounds.empty());
        const int intervalBefore = game.screen.tickerInterval;
        QVERIFY(intervalBefore != 0);
        game.screen.clearLog();
        // These texts and colours are checked while the dialog is open, as the figures are hidden
        // again by the time the tick returns. The dialog count below shows that a dialog did open.
        game.screen.whileDialogOpen = [&] {
            QCOMPARE(game.screen.captions["stat4"], std::string("He shot you!"));
            QCOMPARE(game.screen.colours["stat4"], Colour::lightRed);
            QCOMPARE(game.screen.colours["bad1"], Colour::lightRed);
        };
        game.field.tick();
        QCOMPARE(game.screen.sounds, std::vector<std::string>{"machgun.wav"});
        QCOMPARE(game.screen.dialogs.size(), std::size_t{1});
        QVERIFY(!game.field.state().playing);
        QCOMPARE(game.screen.tickerInterval, 0);
        const auto& log = game.screen.log;
        QVERIFY(std::find(log.begin(), log.end(), "show bad2") == log.end());
        // Still 1.5: the shot ended the tick before this wait was reached.
        QCOMPARE(game.field.state().wait2, 145.5f - 48 * 3);  // not counted down on tick 49
        QCOMPARE(game.scores.load().table[0].who, fixedWidth("Zed", whoTextWidth));
        for (const auto& [item, shown] : game.screen.visible) {
            QVERIFY2(!shown, item.c_str());
        }
    }

    void withoutSoundTheLeaderStillShoots() {
        GameFixture game;
        // Cleared before Play so the whole game runs without sound; the fuse must still end it on
        // tick 49.
        game.screen.check = Check::cleared;
        game.playWith(justUnderOne, {{draw::wait1, 0.0f}});
        game.ticks(49);
        QVERIFY(game.screen.sounds.empty());
        QVERIFY(!game.field.state().playing);
    }
};

QTEST_APPLESS_MAIN(TickTest)
#include "test_tick.moc"
