// SPDX-License-Identifier: MIT
// Shots: hits, penalties, misses, the tail state below one shot, the score's top.

#include <QTest>
#include <algorithm>

#include "game_fixture.h"

using namespace vexle;
using namespace vexle::testing;

namespace {

// A game whose figures all wait far off, so nothing moves behind the shots.
void startQuietGame(GameFixture& game) {
    // The start draws are all just under one, which keeps the figures waiting. The fallback
    // changes after the start, so the start does not use it and the draws made when a hit figure
    // is re-armed can.
    game.playWithDraws(justUnderOne);
    // Drops what the start logged. Tests compare the sounds and log entries exactly, so they must
    // hold the shots' own effects alone.
    game.screen.clearLog();
    game.random.fallback = 0.25f;
}

// Brings the shots down to exactly 1 with misses.
void missDownToOneShot(GameFixture& game) {
    // Needs a running game with all its shots left. A ground click costs one shot, so 24 of the 25
    // go and the game still runs. Hits on villains cost none and may come before this.
    game.clicks({Item::background}, startingShots - 1);
    game.screen.clearLog();
}

// Matches a whole entry, such as "hide bad0" or "move bad0 1050,1126", among those logged since
// the last clearLog.
bool logged(const GameFixture& game, const std::string& entry) {
    const auto& log = game.screen.log;
    return std::find(log.begin(), log.end(), entry) != log.end();
}

}  // namespace

// Each test builds its own GameFixture, so no score, shots or log carry over from one test or data
// row to the next. Clicks go straight to the field by item, so a figure can be hit even while it
// is hidden.
class ShotsTest : public QObject {
    Q_OBJECT

private slots:
    void villainHits_data() {
        QTest::addColumn<int>("figure");
        QTest::addColumn<int>("points");
        QTest::newRow("pistol villain") << int(Item::bad0) << 5;
        QTest::newRow("rifle villain") << int(Item::bad2) << 5;
        QTest::newRow("leader") << int(Item::bad1) << 10;
        QTest::newRow("right runner") << int(Item::badr) << 1;
        QTest::newRow("left runner") << int(Item::badl) << 1;
    }
    void villainHits() {
        QFETCH(int, figure);
        QFETCH(int, points);
        GameFixture game;
        startQuietGame(game);
        const ItemRef hit{static_cast<Item>(figure)};
        game.field.click(hit);
        // The second hit shows that the points add up: a leader gives 10 and then 20. The shots
        // stay at 25 because hitting a villain costs none.
        game.field.click(hit);
        QCOMPARE(game.field.state().score, 2 * points);
        QCOMPARE(game.field.state().shots, 25);
        QCOMPARE(game.screen.captions["stat2"], "Score- " + std::to_string(2 * points));
        QCOMPARE(game.screen.captions["stat3"], std::string("Got Him!"));
        QCOMPARE(game.screen.colours["stat3"], Colour::lightMagenta);
        QCOMPARE(game.screen.sounds, (std::vector<std::string>{"stehit.wav", "stehit.wav"}));
        QVERIFY(logged(game, "hide " + nameOf(hit)));  // re-armed with a new place
        // The new place may be at either of two positions across, at the same height, and the test
        // accepts both.
        QVERIFY(logged(game, "move " + nameOf(hit) + " 1050,1126") ||
                logged(game, "move " + nameOf(hit) + " 3550,1126"));
        QCOMPARE(game.field.state().msgage, 0.0f);
    }

    void aHitLeaderComesBackWithAFreshFuse() {
        GameFixture game;
        // A draw of 0 gives the leader no wait, while the other figures keep their long ones. Its
        // fuse therefore burns during the ticks.
        game.playWith(justUnderOne, {{draw::wait1, 0.0f}});
        game.ticks(30);
        // The fuse must have burnt down first, here from 25 to 19. Otherwise the 25 after the hit
        // would not prove a reset.
        QCOMPARE(game.field.state().fuse1, 19);
        game.field.click({Item::bad1});
        QCOMPARE(game.field.state().fuse1, 25);
        QCOMPARE(game.field.state().wait1, 75.0f);  // 150 x 0.5 from the re-arm
        QCOMPARE(game.screen.visible["bad1"], false);
    }

    void penalties_data() {
        QTest::addColumn<int>("figure");
        QTest::addColumn<QString>("message");
        QTest::newRow("lady") << int(Item::momma) << "Shot lady!";
        QTest::newRow("policeman") << int(Item::POLICE) << "Shot Policeman!";
    }
    void penalties() {
        QFETCH(int, figure);
        QFETCH(QString, message);
        GameFixture game;
        startQuietGame(game);
        // Earns 10 points first, so that the score of 0 below shows a loss and not the starting
        // value.
        game.field.click({Item::bad1});
        const ItemRef hit{static_cast<Item>(figure)};
        game.field.click(hit);
        QCOMPARE(game.field.state().score, 0);
        QCOMPARE(game.field.state().shots, 24);
        QCOMPARE(game.screen.captions["stat2"], std::string("Score- 0"));
        QCOMPARE(game.screen.captions["stat"], std::string("Shots- 24"));
        QCOMPARE(game.screen.captions["stat3"], message.toStdString());
        QCOMPARE(game.screen.colours["stat3"], Colour::lightRed);
        QVERIFY(logged(game, "hide " + nameOf(hit)));
        QCOMPARE(game.screen.sounds.back(), std::string("stehit.wav"));
    }

    void missesOnSceneryAndGround() {
        GameFixture game;
        startQuietGame(game);
        // Different elements of the scenery arrays and the bare ground all count as misses. Four
        // clicks take the shots from 25 to 21.
        for (ItemRef target : {ItemRef{Item::house, 4}, ItemRef{Item::Picture1, 14},
                               ItemRef{Item::stone, 0}, ItemRef{Item::background}}) {
            game.field.click(target);
            QCOMPARE(game.screen.captions["stat3"], std::string("Missed!"));
            QCOMPARE(game.screen.colours["stat3"], Colour::yellow);
            QCOMPARE(game.screen.sounds.back(), std::string("shoo.wav"));
        }
        QCOMPARE(game.field.state().shots, 21);
        QCOMPARE(game.screen.captions["stat"], std::string("Shots- 21"));
    }

    void theGroundTakesNoShotBetweenGames() {
        // No game is started here, so the shots stand at 0 and a click on the ground must leave no
        // trace in the log.
        GameFixture game;
        game.screen.clearLog();
        game.field.click({Item::background});
        for (Item notAShot : {Item::stat, Item::stat3, Item::Check1, Item::Playit}) {
            game.field.click({notAShot});
        }
        QVERIFY(game.screen.log.empty());
        QCOMPARE(game.field.state().shots, 0);
    }

    void theLastMissEndsTheGame() {
        GameFixture game;
        startQuietGame(game);
        missDownToOneShot(game);
        // Must be set before the click that opens the dialog. It checks the captions as they stand
        // while the dialog is open; the dialog count further down shows that one did open.
        game.screen.whileDialogOpen = [&] {
            QCOMPARE(game.screen.captions["stat4"], std::string("Out of shots."));
            QCOMPARE(game.screen.colours["stat4"], Colour::lightCyan);
            QCOMPARE(game.screen.captions["stat3"], std::string("Missed!"));
        };
        game.field.click({Item::stone, 2});
        QCOMPARE(game.screen.sounds, (std::vector<std::string>{"shoo.wav", "rarn.wav"}));
        QCOMPARE(game.screen.captions["stat"], std::string("Shots- 0"));
        QCOMPARE(game.screen.dialogs.size(), std::size_t{1});
        QVERIFY(!game.field.state().playing);
    }

    // A penalty at one shot leaves none and the game running; below that only
    // the leader or a right-runner hit at exactly none ends it.
    void theTailStateBelowOneShot() {
        GameFixture game;
        startQuietGame(game);
        missDownToOneShot(game);
        game.field.click({Item::momma});
        QCOMPARE(game.field.state().shots, 0);
        QCOMPARE(game.screen.captions["stat"], std::string("Shots- 0"));
        QVERIFY(game.field.state().playing);
        QVERIFY(game.screen.dialogs.empty());

        game.field.click({Item::house, 1});
        // The minus sign takes the place of the space before a number that is not negative:
        // "Shots- 0" becomes "Shots--1".
        QCOMPARE(game.screen.captions["stat"], std::string("Shots--1"));
        QVERIFY(game.field.state().playing);
        QVERIFY(game.screen.dialogs.empty());

        game.screen.clearLog();
        game.field.click({Item::bad0});
        QCOMPARE(game.field.state().score, 5);
        QCOMPARE(game.screen.enabled["Playit"], true);
        QVERIFY(!logged(game, "hide bad0"));  // not re-armed: it can be hit again
        game.field.click({Item::bad0});
        QCOMPARE(game.field.state().score, 10);

        game.field.click({Item::badl});
        QCOMPARE(game.field.state().score, 11);
        QVERIFY(!logged(game, "hide badl"));

        // The draws for the new game must be scripted before playit uses them. The restart then
        // clears the -1 shots and the 11 points left from the tail state.
        game.scriptRepeated(justUnderOne, GameFixture::playDrawCount);
        game.field.playit();
        QCOMPARE(game.field.state().shots, 25);
        QCOMPARE(game.field.state().score, 0);
        QCOMPARE(game.screen.enabled["Playit"], false);
    }

    void aRightRunnerHitAtNoShotsEndsTheGameAndStillScores() {
        GameFixture game;
        startQuietGame(game);
        // These 5 points cost no shot, so the misses that follow still leave exactly 1. The
        // policeman then takes both the score and the shots to 0.
        game.field.click({Item::bad2});
        missDownToOneShot(game);
        game.field.click({Item::POLICE});  // score back to 0, no shots left
        game.field.click({Item::badr});
        QCOMPARE(game.screen.dialogs.size(), std::size_t{1});
        // The dialog reports 0 although the score ends at 1: the game ends first and the runner's
        // point is added afterwards. QCOMPARE leaves the test on a mismatch, so dialogs[0] is read
        // only when there is an entry.
        QVERIFY(game.screen.dialogs[0].find("Your score of  0 made") != std::string::npos);
        QVERIFY(!game.field.state().playing);
        QCOMPARE(game.field.state().score, 1);
        QCOMPARE(game.screen.captions["stat2"], std::string("Score- 1"));
        QCOMPARE(game.screen.captions["stat3"], std::string("Got Him!"));
        QVERIFY(!game.screen.visible["badr"]);
    }

    void theScoreStopsAt32767() {
        GameFixture game;
        startQuietGame(game);
        // 3276 leader hits give 32760. The next would make 32770 and is held at 32767, and one
        // more point from a runner changes nothing.
        game.clicks({Item::bad1}, 3277);
        QCOMPARE(game.field.state().score, highestScore);
        game.field.click({Item::badr});
        QCOMPARE(game.field.state().score, highestScore);
        QCOMPARE(game.screen.captions["stat2"], std::string("Score- 32767"));
    }

    void withTheSoundBoxClearedNothingPlaysAndAllElseIsTheSame() {
        GameFixture withSound;
        GameFixture silent;
        silent.screen.check = Check::cleared;
        for (GameFixture* game : {&withSound, &silent}) {
            startQuietGame(*game);
            for (ItemRef shot :
                 {ItemRef{Item::bad0}, ItemRef{Item::momma}, ItemRef{Item::Picture1, 3}}) {
                game->field.click(shot);
            }
            // After the lady and the tree 23 shots are left, so the 23rd click ends the game and
            // the 24th has no effect.
            game->clicks({Item::background}, 24);
        }
        QVERIFY(silent.screen.sounds.empty());
        // Two hit sounds for the villain and the lady, 24 misses (the tree and 23 on the ground),
        // and one sound for the end of the game.
        QCOMPARE(withSound.screen.sounds.size(), std::size_t{2 + 24 + 1});
        std::vector<std::string> withoutSounds;
        std::copy_if(withSound.screen.log.begin(), withSound.screen.log.end(),
                     std::back_inserter(withoutSounds),
                     [](const std::string& entry) { return !entry.starts_with("sound "); });
        // Compares order as well as content: with its sound entries removed, the log of the game
        // with sound must equal the silent one entry for entry.
        QCOMPARE(silent.screen.log, withoutSounds);
    }
};

QTEST_APPLESS_MAIN(ShotsTest)
#include "test_shots.moc"
