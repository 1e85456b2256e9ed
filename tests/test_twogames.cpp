// SPDX-License-Identifier: MIT
// Two games ending at once in one folder: each holds its name prompt open while
// the other stores, and no entry that made the top ten is lost.

#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <numeric>

#include "desktop/tablefile.h"
#include "scores/scorefile.h"
#include "time_factor.h"

using namespace vexle;

namespace {

const int lineTimeoutMs = vexle::testing::scaledMs(10000);

struct Game {
    QProcess process;
    QString name;
    int score = 0;

    QByteArray tell(const QByteArray& line) {
        process.write(line + "\n");
        return process.waitForBytesWritten(lineTimeoutMs) ? QByteArray() : "not written";
    }
    QByteArray answer() {
        while (!process.canReadLine()) {
            if (!process.waitForReadyRead(lineTimeoutMs)) {
                return "<silent: " + process.readAllStandardError() + ">";
            }
        }
        return process.readLine().trimmed();
    }
};

}  // namespace

class TwoGamesTest : public QObject {
    Q_OBJECT

private slots:
    // Each round both games end and load the table; those whose scores make it
    // take their names in a random order. The first holds the table (its name
    // is being stored) when the second asks to store; the second may only read
    // the table once the first has let it go.
    void noEntryIsLost() {
        QTemporaryDir folder;
        const QString path = folder.filePath("vexle.dat");
        Game games[2];
        for (Game& game : games) {
            game.process.start(SCORE_WRITER, {path, "game"});
            QVERIFY(game.process.waitForStarted());
        }
        QRandomGenerator random(5150);
        std::vector<int> scores(2000);
        std::iota(scores.begin(), scores.end(), 1);
        std::shuffle(scores.begin(), scores.end(), random);
        std::vector<std::pair<int, QString>> stored;
        std::vector<int> turnedAway;

        for (int round = 0; round < 40; ++round) {
            std::vector<Game*> prompted;
            for (int n = 0; n < 2; ++n) {
                Game& game = games[n];
                game.score = scores[static_cast<std::size_t>(2 * round + n)];
                game.name = QString("G%1R%2").arg(n).arg(round);
                QCOMPARE(game.tell("play " + QByteArray::number(game.score)), QByteArray());
                const QByteArray outcome = game.answer();
                if (outcome == "prompt") {
                    prompted.push_back(&game);
                } else {
                    QCOMPARE(outcome, QByteArray("over"));
                    turnedAway.push_back(game.score);
                }
            }
            if (prompted.size() == 2 && random.bounded(2) == 1) {
                std::swap(prompted[0], prompted[1]);
            }
            // The first holds the table when the second asks for it.
            if (!prompted.empty()) {
                QCOMPARE(prompted[0]->tell("name " + prompted[0]->name.toUtf8()), QByteArray());
                QCOMPARE(prompted[0]->answer(), QByteArray("locked"));
            }
            if (prompted.size() == 2) {
                QCOMPARE(prompted[1]->tell("name " + prompted[1]->name.toUtf8()), QByteArray());
            }
            for (Game* game : prompted) {
                if (game != prompted[0]) {
                    QCOMPARE(game->answer(), QByteArray("locked"));
                }
                QCOMPARE(game->tell("save"), QByteArray());
                const QByteArray outcome = game->answer();
                if (outcome == "stored") {
                    stored.emplace_back(game->score, game->name);
                } else {
                    QCOMPARE(outcome, QByteArray("dropped"));
                    turnedAway.push_back(game->score);
                }
            }
        }
        for (Game& game : games) {
            game.process.closeWriteChannel();
            QVERIFY(game.process.waitForFinished(lineTimeoutMs));
            QCOMPARE(game.process.exitCode(), 0);
        }

        // The table holds the best ten of all that were stored, best first.
        std::sort(stored.begin(), stored.end(), std::greater<>());
        const LoadedTable final = fileScores(path.toStdString()).load();
        QVERIFY(!final.error);
        for (std::size_t n = 0; n < slotCount; ++n) {
            QCOMPARE(slotValue(final.table[n]), double(stored.at(n).first));
            QCOMPARE(QString::fromStdString(final.table[n].who).trimmed(), stored.at(n).second);
        }
        // A score turned away was below all ten in a full table at the time,
        // and the tenth only ever rises.
        QVERIFY(!turnedAway.empty());
        for (int score : turnedAway) {
            QVERIFY(score < slotValue(final.table[slotCount - 1]));
        }
    }

    // One game clears the table while the other stores a score: whichever
    // goes first, the table ends as the other left it, whole. A clear asked
    // for while a name is being stored waits for the store, or gives up.
    void aClearAndAStoreLeaveOneOutcomeWhole_data() {
        QTest::addColumn<bool>("clearWhileStoring");
        QTest::newRow("clear while a name is stored") << true;
        QTest::newRow("clear at the name prompt") << false;
    }
    void aClearAndAStoreLeaveOneOutcomeWhole() {
        QFETCH(bool, clearWhileStoring);
        QTemporaryDir folder;
        const QString path = folder.filePath("vexle.dat");
        const ScoreFile file = fileScores(path.toStdString());
        ScoreTable old;
        for (std::size_t n = 0; n < slotCount; ++n) {
            old[n] = {makeScoreText(static_cast<int>(1000 - n)), makeWhenText({2026, 1, 1, 1, 1}),
                      makeWhoText("Old")};
        }
        QVERIFY(!file.save(old));
        Game storing;
        Game clearing;
        for (Game* game : {&storing, &clearing}) {
            game->process.start(SCORE_WRITER, {path, "game"});
            QVERIFY(game->process.waitForStarted());
        }
        QCOMPARE(storing.tell("play 5000"), QByteArray());
        QCOMPARE(storing.answer(), QByteArray("prompt"));
        QByteArray cleared;
        if (!clearWhileStoring) {
            QCOMPARE(clearing.tell("clear"), QByteArray());
            cleared = clearing.answer();
        }
        QCOMPARE(storing.tell("name Ann"), QByteArray());
        QCOMPARE(storing.answer(), QByteArray("locked"));
        if (clearWhileStoring) {
            QCOMPARE(clearing.tell("clear"), QByteArray());
            // Time for a clear that does not wait to go through.
            clearing.process.waitForReadyRead(300);
        }
        QCOMPARE(storing.tell("save"), QByteArray());
        QCOMPARE(storing.answer(), QByteArray("stored"));
        if (clearWhileStoring) {
            cleared = clearing.answer();
        }
        for (Game* game : {&storing, &clearing}) {
            game->process.closeWriteChannel();
            QVERIFY(game->process.waitForFinished(lineTimeoutMs));
        }

        const LoadedTable final = file.load();
        QVERIFY(!final.error);
        ScoreTable expected;
        if (cleared == "cleared" && clearWhileStoring) {
            expected = ScoreTable{};  // the store, then the clear
        } else {
            QCOMPARE(cleared, QByteArray(clearWhileStoring ? "failed another game kept it locked"
                                                           : "cleared"));
            expected = clearWhileStoring ? old : ScoreTable{};
            std::shift_right(expected.begin(), expected.end(), 1);
            expected[0] = {makeScoreText(5000), makeWhenText({2026, 3, 3, 3, 3}),
                           makeWhoText("Ann")};
        }
        QCOMPARE(final.table, expected);
    }
};

QTEST_GUILESS_MAIN(TwoGamesTest)
#include "test_twogames.moc"
