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
};

QTEST_GUILESS_MAIN(TwoGamesTest)
#include "test_twogames.moc"
