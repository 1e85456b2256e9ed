// SPDX-License-Identifier: MIT
// The end of a game: the top-ten entry, the dialogs, and back to idle.

#include <QTest>
#include <fstream>
#include <iterator>

#include "game_fixture.h"

using namespace vexle;
using namespace vexle::testing;

namespace {

// A file that cannot be opened yields an empty string, just as an empty file does. Binary mode
// keeps the bytes untranslated, so sizes and contents compare exactly.
std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Fills the slots in the order given, without sorting, and leaves the rest as a new table has
// them. The index is not checked, so the list must not be longer than the table.
ScoreTable tableOfScores(std::initializer_list<int> scores) {
    ScoreTable table;
    std::size_t n = 0;
    for (int score : scores) {
        table[n] = {makeScoreText(score), makeWhenText({2025, 1, 1, 9, 0}),
                    makeWhoText("Player " + std::to_string(n + 1))};
        ++n;
    }
    return table;
}

// Plays a game to a score of 12 (two still villains and both runners), then
// misses until the shots run out.
void scoreTwelveAndRunOut(GameFixture& game) {
    // The hits below add up to 5 + 5 + 1 + 1 = 12.
    game.playWithDraws(0.5f);
    for (Item figure : {Item::bad0, Item::bad2, Item::badr, Item::badl}) {
        game.field.click({figure});
    }
    // Hits cost no shots, so all the starting shots are still there and this many misses ends the
    // game. The dialogs open and close inside this call: queued answers and whileDialogOpen must
    // be set before it.
    game.clicks({Item::background}, startingShots);
}

}  // namespace

// Each test sets up its own GameFixture, storing a table and queuing answers first, then plays to
// the end and checks the recorded dialogs, the stored file or the screen. The end of the game runs
// within the last click, so no test has to wait for it.
class GameoverTest : public QObject {
    Q_OBJECT

private slots:
    void anEmptyTableTakesEvenZero() {
        GameFixture game;
        game.screen.inputAnswers = {"Ann"};
        game.playWithDraws(0.5f);
        // Shots at a stone are used up without scoring, so the game ends at 0.
        game.clicks({Item::stone, 3}, startingShots);
        QCOMPARE(game.screen.dialogs,
                 std::vector<std::string>{
                     "High Vexle score|Your score of  0 made the top 10 - Enter your name|"});
        const ScoreTable stored = game.scores.load().table;
        // The number keeps its leading blank and is filled up with zeros to eight characters: " 0"
        // takes six of them. The name is padded to its full width.
        QCOMPARE(stored[0],
                 (ScoreSlot{"000000 0", "2026-12-13  2:35P", fixedWidth("Ann", whoTextWidth)}));
        QCOMPARE(stored[1], ScoreSlot{});
        // One entry still makes a file of full length, as the empty slots are written too.
        QCOMPARE(readBytes(game.scores.path()).size(), fileLength);
    }

    void thePromptShowsTheScoreWithItsBlank() {
        GameFixture game;
        scoreTwelveAndRunOut(game);
        QCOMPARE(game.screen.dialogs.at(0),
                 std::string("High Vexle score|Your score of  12 made the top 10 - Enter your "
                             "name|"));
    }

    // The lowest stored score, 13, beats the new 12, so no name is asked for and the file must
    // stay as it was, byte for byte.
    void aFullTableAboveTheScoreIsGameOver() {
        GameFixture game;
        // The result of save converts to false on success, hence the negation here and in the
        // other tests.
        QVERIFY(!game.scores.save(tableOfScores({90, 80, 70, 60, 50, 40, 30, 20, 15, 13})));
        const std::string before = readBytes(game.scores.path());
        scoreTwelveAndRunOut(game);
        QCOMPARE(game.screen.dialogs, std::vector<std::string>{"Vexle game|Game over!"});
        QCOMPARE(readBytes(game.scores.path()), before);
    }

    // The new score is 12; `slot` is where its entry lands, counted from 0.
    void ranks_data() {
        QTest::addColumn<std::vector<int>>("before");
        QTest::addColumn<std::vector<int>>("after");
        QTest::addColumn<int>("slot");
        using v = std::vector<int>;
        // The new 12 takes slot 2, the old 12 moves down to slot 3, and the 5 drops off the end.
        QTest::newRow("equal to slot 3 goes above it")
            << v{90, 80, 12, 11, 10, 9, 8, 7, 6, 5} << v{90, 80, 12, 12, 11, 10, 9, 8, 7, 6} << 2;
        QTest::newRow("into slot 10 moves nothing")
            << v{90, 80, 70, 60, 50, 40, 30, 20, 15, 11}
            << v{90, 80, 70, 60, 50, 40, 30, 20, 15, 12} << 9;
        QTest::newRow("a free slot takes it")
            << v{90, 80} << v{90, 80, 12, 0, 0, 0, 0, 0, 0, 0} << 2;
        // The new entry goes into the first slot whose score is not above it. Here that is the 0
        // in slot 1, which moves down with the 70 behind it; the table is not sorted or closed up.
        QTest::newRow("a stored zero counts as free")
            << v{90, 0, 70} << v{90, 12, 0, 70, 0, 0, 0, 0, 0, 0} << 1;
    }
    void ranks() {
        QFETCH(std::vector<int>, before);
        QFETCH(std::vector<int>, after);
        QFETCH(int, slot);
        GameFixture game;
        ScoreTable table;
        for (std::size_t n = 0; n < before.size(); ++n) {
            // Each score is taken from slot 0 of a table of its own, so every old entry is named
            // "Player 1" and none can be mistaken for "New".
            table[n] = tableOfScores({before[n]})[0];
        }
        QVERIFY(!game.scores.save(table));
        game.screen.inputAnswers = {"New"};
        scoreTwelveAndRunOut(game);
        const ScoreTable stored = game.scores.load().table;
        std::vector<int> values;
        for (const ScoreSlot& entry : stored) {
            // Empty slots read as 0, which is why the expected lists are filled up with zeros.
            values.push_back(static_cast<int>(slotValue(entry)));
        }
        QCOMPARE(values, after);
        // Searched by name, because two equal scores would not show which of them is the new one.
        const auto entered = std::find_if(stored.begin(), stored.end(), [](const ScoreSlot& s) {
            return s.who == fixedWidth("New", whoTextWidth);
        });
        QVERIFY(entered != stored.end());
        QCOMPARE(entered - stored.begin(), slot);
    }

    // Another game in the folder stores scores while the name prompt is open:
    // the new score goes into the table as it is then, by the same rank rule.
    void anotherGamesScoresDuringThePromptAreKept_data() {
        QTest::addColumn<std::vector<int>>("meanwhile");
        QTest::addColumn<std::vector<int>>("after");
        QTest::addColumn<bool>("toldNotStored");
        using v = std::vector<int>;
        // The 50 now holds slot 2, where the 12 would have gone when the prompt opened, so the 12
        // lands in slot 3.
        QTest::newRow("a score above") << v{90, 80, 50} << v{90, 80, 50, 12} << false;
        QTest::newRow("a score below") << v{90, 80, 7} << v{90, 80, 12, 7} << false;
        QTest::newRow("an equal score goes below the new one")
            << v{90, 12, 5} << v{90, 12, 12, 5} << false;
        QTest::newRow("the table filled up above it")
            << v{90, 80, 70, 60, 50, 40, 30, 20, 15, 13}
            << v{90, 80, 70, 60, 50, 40, 30, 20, 15, 13} << true;
    }
    void anotherGamesScoresDuringThePromptAreKept() {
        QFETCH(std::vector<int>, meanwhile);
        QFETCH(std::vector<int>, after);
        QFETCH(bool, toldNotStored);
        GameFixture game;
        // With two scores stored, 12 makes the table at the end of the game, so the prompt does
        // open.
        QVERIFY(!game.scores.save(tableOfScores({90, 80})));
        game.screen.inputAnswers = {"New"};
        const ScoreFile otherGame = fileScores(game.scores.path());
        game.screen.whileDialogOpen = [&] {
            // The hook runs for each dialog, after it is recorded. A size of 1 means the name
            // prompt, so the message that may follow does not store the table again.
            if (game.screen.dialogs.size() == 1) {
                ScoreTable table;
                for (std::size_t n = 0; n < meanwhile.size(); ++n) {
                    table[n] = tableOfScores({meanwhile[n]})[0];
                }
                // A failing QVERIFY in a lambda leaves the lambda, not the test, but the test
                // still counts as failed.
                QVERIFY(!otherGame.save(table));
            }
        };
        scoreTwelveAndRunOut(game);
        std::vector<int> values;
        for (const ScoreSlot& slot : game.scores.load().table) {
            // Empty slots are skipped here, so the expected lists hold real scores alone.
            if (slotValue(slot) != 0) {
                values.push_back(static_cast<int>(slotValue(slot)));
            }
        }
        QCOMPARE(values, after);
        if (toldNotStored) {
            QCOMPARE(game.screen.dialogs.size(), std::size_t{2});
            QCOMPARE(game.screen.dialogs[1], "Vexle game|Your score could not be stored in \"" +
                                                 game.scores.path() +
                                                 "\": it no longer makes the top 10.");
        } else {
            QCOMPARE(game.screen.dialogs.size(), std::size_t{1});
        }
    }

    void cancelStoresABlankName() {
        GameFixture game;
        scoreTwelveAndRunOut(game);  // no answer queued: the prompt is cancelled
        // Cancelling gives up the name, not the entry: the score is stored with a name of blanks
        // in full width.
        QCOMPARE(game.scores.load().table[0].who, std::string(whoTextWidth, ' '));
        QCOMPARE(game.scores.load().table[0].score, std::string("00000 12"));
    }

    void theFieldGoesBackToIdle() {
        GameFixture game;
        scoreTwelveAndRunOut(game);
        const PlayfieldState& s = game.field.state();
        QVERIFY(!s.playing);
        QCOMPARE(game.screen.tickerInterval, 0);
        QCOMPARE(game.screen.enabled["Playit"], true);
        for (const auto& [item, shown] : game.screen.visible) {
            QVERIFY2(!shown, item.c_str());
        }
        // The loop above would also pass on an empty map; the count makes sure that every figure
        // and piece of scenery was really hidden.
        QCOMPARE(game.screen.visible.size(), std::size_t{7 + houseCount + treeCount + stoneCount});
        for (const char* label : {"stat3", "stat4"}) {
            QCOMPARE(game.screen.captions[label], std::string());
            QCOMPARE(game.screen.colours[label], Colour::buttonFace);
        }
        QCOMPARE(game.screen.colours["bad1"], Colour::green);
        // The last shots and score stay in view after the end.
        QCOMPARE(game.screen.captions["stat"], std::string("Shots- 0"));
        QCOMPARE(game.screen.captions["stat2"], std::string("Score- 12"));
    }

    // While a dialog is open the field is frozen: ticks and shots do nothing,
    // so no second end of game can start behind it.
    void ticksAndShotsWaitWhileADialogIsOpen() {
        GameFixture game;
        std::vector<std::string> loggedInDialog;
        game.screen.whileDialogOpen = [&] {
            // Marks the end of the log, so that only calls made while the dialog is open are
            // looked at.
            const std::size_t before = game.screen.log.size();
            const PlayfieldState stateBefore = game.field.state();
            game.ticks(30);
            // In a running game these clicks would cost shots or score, so unchanged counts show
            // that the field ignored them.
            for (Item item : {Item::background, Item::bad1, Item::momma, Item::badr, Item::house}) {
                game.field.click({item});
            }
            loggedInDialog.assign(game.screen.log.begin() + static_cast<long>(before),
                                  game.screen.log.end());
            QCOMPARE(game.field.state().shots, stateBefore.shots);
            QCOMPARE(game.field.state().score, stateBefore.score);
            QCOMPARE(game.field.state().rleft, stateBefore.rleft);
            QVERIFY(game.field.frozen());
        };
        scoreTwelveAndRunOut(game);
        QCOMPARE(game.screen.dialogs.size(), std::size_t{1});
        QVERIFY(loggedInDialog.empty());
        QVERIFY(!game.field.frozen());
    }

    // A table that cannot be read is not saved over; one that reads but cannot
    // be written keeps its old bytes. Either way the player is told and the
    // game ends as usual.
    void aScoreThatCannotBeStoredIsToldAndTheGameStillEnds() {
        GameFixture game;
        // A folder at the file's path makes the load fail, even for a user who may read every
        // file.
        QVERIFY(QDir().mkpath(QString::fromStdString(game.scores.path())));
        game.screen.inputAnswers = {"Ann"};
        scoreTwelveAndRunOut(game);
        // The one dialog is the message: no name is asked for when the table cannot be read, and
        // "Ann" stays unused.
        QCOMPARE(game.screen.dialogs.size(), std::size_t{1});
        QVERIFY(game.screen.dialogs[0].starts_with("Vexle game|Your score could not be stored in"));
        QVERIFY(QFileInfo(QString::fromStdString(game.scores.path())).isDir());
        QVERIFY(!game.field.state().playing);
        QCOMPARE(game.screen.enabled["Playit"], true);
    }

    void aSaveThatFailsIsToldAfterTheName() {
        GameFixture game;
        QVERIFY(!game.scores.save(tableOfScores({90, 80})));
        game.screen.inputAnswers = {"Ann"};
        game.screen.whileDialogOpen = [&] {
            // The table was readable when the game ended, so the prompt opened; the swap during
            // the prompt makes the later save fail instead of the first load.
            if (game.screen.dialogs.size() == 1) {  // the file turns into a folder meanwhile
                QFile::remove(QString::fromStdString(game.scores.path()));
                QVERIFY(QDir().mkpath(QString::fromStdString(game.scores.path())));
            }
        };
        scoreTwelveAndRunOut(game);
        QCOMPARE(game.screen.dialogs.size(), std::size_t{2});
        QVERIFY(game.screen.dialogs[1].starts_with("Vexle game|Your score could not be stored"));
        QVERIFY(!game.field.state().playing);
    }
};

QTEST_APPLESS_MAIN(GameoverTest)
#include "test_gameover.moc"
