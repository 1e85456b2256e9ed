// SPDX-License-Identifier: MIT
// Start-up, the Play button, the placement routines and the number helpers.

#include <QTest>

#include "common/numbers.h"
#include "game_fixture.h"

using namespace vexle;
using namespace vexle::testing;

// Checks what loading and pressing Play leave behind, with fakes in place of the screen and the
// random source. A test builds a GameFixture, fixes the draws that Play will consume, starts a
// game, then compares the field's state with what the fake screen recorded. Since positions,
// delays and stays are derived from those draws, exact values can be demanded. The last two test
// groups need no game and call the rounding and number-text helpers directly.
class StartTest : public QObject {
    Q_OBJECT

private slots:
    void loadLeavesTheFieldIdle() {
        GameFixture game;
        QCOMPARE(game.screen.captions["stat"], std::string("Shots- 0"));
        QCOMPARE(game.screen.captions["stat2"], std::string("Score- 0"));
        // Asks for presence rather than reading the caption, because a caption never set and one
        // set to empty text are different outcomes.
        QVERIFY(!game.screen.captions.contains("stat3"));
        QVERIFY(!game.screen.captions.contains("stat4"));
        QCOMPARE(game.screen.check, Check::checked);
        QVERIFY(!game.field.state().playing);
        QCOMPARE(game.random.seeded, 1);
        QCOMPARE(game.screen.tickerInterval, 0);
        QVERIFY(game.screen.sounds.empty());
    }

    void playStartsAGame() {
        GameFixture game;
        game.playWithDraws(0.5f);
        const PlayfieldState& s = game.field.state();
        QVERIFY(s.playing);
        QCOMPARE(s.shots, 25);
        QCOMPARE(s.score, 0);
        QCOMPARE(s.tickms, 200);
        QCOMPARE(s.tickstep, 5.0f);
        QCOMPARE(game.screen.tickerInterval, 200);
        QCOMPARE(game.screen.enabled["Playit"], false);
        QCOMPARE(game.screen.captions["stat"], std::string("Shots- 25"));
        QCOMPARE(game.screen.captions["stat2"], std::string("Score- 0"));
        QVERIFY(!game.screen.captions.contains("stat3"));
        QCOMPARE(s.msgage, 0.0f);
        // Together these two checks pin the number of draws: none was requested beyond the queue,
        // and none was left in it.
        QCOMPARE(game.random.overdrawn, 0);
        QVERIFY(game.random.draws.empty());
    }

    void playShowsAllSceneryAndHidesEveryFigure() {
        GameFixture game;
        game.playWithDraws(0.5f);
        for (auto [element, count] : {std::pair{Item::house, houseCount},
                                      {Item::Picture1, treeCount},
                                      {Item::stone, stoneCount}}) {
            for (int i = 0; i < count; ++i) {
                QVERIFY2(game.screen.isVisible({element, i}), nameOf({element, i}).c_str());
            }
        }
        for (Item figure : {Item::bad0, Item::bad1, Item::bad2, Item::badr, Item::badl, Item::momma,
                            Item::POLICE}) {
            // The presence check shows that Play set this figure's visibility itself, so the false
            // that follows cannot come from an entry nobody wrote.
            QVERIFY(game.screen.visible.contains(nameOf({figure})));
            QVERIFY(!game.screen.isVisible({figure}));
        }
    }

    // Each draw is used once, in the order the routines are written: trees,
    // houses, stones, then the figures from the pistol villain to the left runner.
    void playDrawsInOrder() {
        GameFixture game;
        for (int k = 0; k < GameFixture::playDrawCount; ++k) {
            // Draw number k + 1 has the value (k + 1)/128, so any result can be traced to the draw
            // that made it. Dividing by a power of two keeps the floats exact.
            game.random.draws.push_back(static_cast<float>(k + 1) / 128);
        }
        game.field.playit();
        using Place = FakeServices::Place;
        auto& places = game.screen.places;
        // The top is drawn before the left. Tree 0 takes draws 1 and 2: 4500 * 1/128 + 1 = 36.2
        // gives top 36, and 5500 * 2/128 + 5 = 90.9 gives left 90. Places are cut down, not
        // rounded. House 0 follows the fifteen trees with draws 31 and 32.
        QCOMPARE(places["Picture1(0)"], (Place{90, 36}));
        QCOMPARE(places["Picture1(14)"], (Place{1294, 1020}));
        QCOMPARE(places["house(0)"], (Place{1175, 1090}));
        QCOMPARE(places["stone(6)"], (Place{1948, 1864}));
        QCOMPARE(places["bad0"], (Place{1800, 1934}));
        QCOMPARE(places["bad1"], (Place{1925, 2075}));
        QCOMPARE(places["momma"], (Place{2300, 2497}));
        QCOMPARE(places["badr"], (Place{2425, 2637}));
        QCOMPARE(places["badl"], (Place{5018, 2743}));
        const PlayfieldState& s = game.field.state();
        // A still figure takes four draws: top, left, wait, stay. The pistol villain's wait is
        // draw 57, 150 * 57/128, and his stay is draw 58, 25 * 58/128 = 11.3, rounded to 11.
        // Inserting a draw anywhere earlier shifts all these values.
        QCOMPARE(s.wait0, 66.796875f);
        QCOMPARE(s.life0, 11);
        QCOMPARE(s.wait1, 71.484375f);
        QCOMPARE(s.waitlady, 114.0625f);
        QCOMPARE(s.lifelady, 17);
        QCOMPARE(s.rwait, 60.15625f);
        QCOMPARE(s.lwait, 93.75f);
        QCOMPARE(game.random.overdrawn, 0);
    }

    void placesCoverTheirRangesEnds_data() {
        QTest::addColumn<float>("draw");
        QTest::addColumn<int>("sceneryTop");
        QTest::addColumn<int>("treeLeft");
        QTest::addColumn<int>("houseLeft");
        QTest::addColumn<int>("figureLeft");
        QTest::addColumn<int>("leftRunnerLeft");
        // A zero draw gives the base of each range and the largest draw its last value: tops run 1
        // to 4500, trees 5 to 5504, houses and stones 50 to 4549. The left runner starts 2500
        // further right than the other figures.
        QTest::newRow("lowest") << 0.0f << 1 << 5 << 50 << 50 << 2550;
        QTest::newRow("highest") << justUnderOne << 4500 << 5504 << 4549 << 4049 << 6549;
    }
    void placesCoverTheirRangesEnds() {
        QFETCH(float, draw);
        GameFixture game;
        game.playWithDraws(draw);
        using Place = FakeServices::Place;
        QFETCH(int, sceneryTop);
        QFETCH(int, treeLeft);
        QFETCH(int, houseLeft);
        QFETCH(int, figureLeft);
        QFETCH(int, leftRunnerLeft);
        QCOMPARE(game.screen.places["Picture1(3)"], (Place{treeLeft, sceneryTop}));
        QCOMPARE(game.screen.places["house(4)"], (Place{houseLeft, sceneryTop}));
        QCOMPARE(game.screen.places["stone(0)"], (Place{houseLeft, sceneryTop}));
        QCOMPARE(game.screen.places["POLICE"], (Place{figureLeft, sceneryTop}));
        QCOMPARE(game.screen.places["badr"], (Place{figureLeft, sceneryTop}));
        QCOMPARE(game.screen.places["badl"], (Place{leftRunnerLeft, sceneryTop}));
    }

    // A run covers 2500 twips either way and never reaches the clamps.
    void runnersEnds_data() {
        QTest::addColumn<float>("draw");
        QTest::addColumn<float>("rleft");
        QTest::addColumn<float>("rend");
        QTest::addColumn<float>("lleft");
        QTest::addColumn<float>("lend");
        QTest::newRow("lowest") << 0.0f << 50.0f << 2550.0f << 2550.0f << 50.0f;
        QTest::newRow("highest") << justUnderOne << 4049.0f << 6549.0f << 6549.0f << 4049.0f;
    }
    void runnersEnds() {
        QFETCH(float, draw);
        GameFixture game;
        game.playWithDraws(draw);
        const PlayfieldState& s = game.field.state();
        // The end lies 2500 to the right of the start for one runner and 2500 to the left for the
        // other, so the two columns of numbers mirror each other.
        QTEST(s.rleft, "rleft");
        QTEST(s.rend, "rend");
        QTEST(s.lleft, "lleft");
        QTEST(s.lend, "lend");
        QCOMPARE(s.rframe, 1);
        QCOMPARE(s.lframe, 1);
    }

    void stillFiguresStays_data() {
        QTest::addColumn<float>("draw");
        QTest::addColumn<int>("life");
        QTest::addColumn<int>("ladyLife");
        QTest::newRow("zero draw, zero stay") << 0.0f << 0 << 0;
        // Stays are rounded, unlike places: 25 * 0.5 = 12.5 goes to the even 12, while the lady's
        // 30 * 0.5 is exactly 15.
        QTest::newRow("12.5 rounds down to even") << 0.5f << 12 << 15;
        QTest::newRow("just under one") << justUnderOne << 25 << 30;
    }
    void stillFiguresStays() {
        QFETCH(float, draw);
        GameFixture game;
        game.playWithDraws(draw);
        const PlayfieldState& s = game.field.state();
        // QTEST needs the value's type to match the column's, hence the casts to int.
        QTEST(static_cast<int>(s.life0), "life");
        QTEST(static_cast<int>(s.life2), "life");
        QTEST(static_cast<int>(s.lifepolice), "life");
        QTEST(static_cast<int>(s.lifelady), "ladyLife");
    }

    void leaderWaitsAtLeast25AndHisFuseIsAlways25_data() {
        QTest::addColumn<float>("draw");
        QTest::addColumn<float>("wait");
        QTest::newRow("zero") << 0.0f << 25.0f;
        // 150 * 0.1 = 15 lies under the floor of 25 and is raised to it; 150 * 0.5 = 75 is kept.
        // The fuse ignores the draw's value.
        QTest::newRow("wait 15 raised") << 0.1f << 25.0f;
        QTest::newRow("wait 75 kept") << 0.5f << 75.0f;
        QTest::newRow("just under one") << justUnderOne << 150.0f * justUnderOne;
    }
    void leaderWaitsAtLeast25AndHisFuseIsAlways25() {
        QFETCH(float, draw);
        GameFixture game;
        game.playWithDraws(draw);
        QTEST(game.field.state().wait1, "wait");
        QCOMPARE(game.field.state().fuse1, 25);
    }

    void roundevenHalvesGoToEven_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<long>("rounded");
        QTest::newRow("12.5") << 12.5 << 12L;
        QTest::newRow("13.5") << 13.5 << 14L;
        QTest::newRow("0.5") << 0.5 << 0L;
        QTest::newRow("-1.5") << -1.5 << -2L;
        QTest::newRow("-2.5") << -2.5 << -2L;
        QTest::newRow("2.49") << 2.49 << 2L;
        QTest::newRow("2.51") << 2.51 << 3L;
        QTest::newRow("205") << 205.0 << 205L;
    }
    void roundevenHalvesGoToEven() {
        QFETCH(double, x);
        // Qualified because the C library may declare a global roundeven too, which would make the
        // bare name ambiguous.
        QTEST(vexle::roundeven(x), "rounded");
    }

    void numtextAndTextnum() {
        // A number that is not negative gets a blank where the minus sign would stand.
        QCOMPARE(numtext(25), std::string(" 25"));
        QCOMPARE(numtext(0), std::string(" 0"));
        QCOMPARE(numtext(-1), std::string("-1"));
        QCOMPARE(numtext(32767), std::string(" 32767"));
        QCOMPARE(numtext(1.5), std::string(" 1.5"));

        // Blanks are skipped even between digits, so the blank inside a stored score does not end
        // it. Reading stops at the first character that cannot belong to a number, and text with
        // no digits yields 0.
        QCOMPARE(textnum("00000 12"), 12.0);
        QCOMPARE(textnum("000 1234"), 1234.0);
        QCOMPARE(textnum("        "), 0.0);
        QCOMPARE(textnum("abc"), 0.0);
        QCOMPARE(textnum("12abc"), 12.0);
        QCOMPARE(textnum(" - 3 4"), -34.0);
        QCOMPARE(textnum("1 2.5x"), 12.5);
        QCOMPARE(textnum(""), 0.0);
    }
};

QTEST_APPLESS_MAIN(StartTest)
#include "test_start.moc"
