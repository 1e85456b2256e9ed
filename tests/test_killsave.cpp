// SPDX-License-Identifier: MIT
// A save killed at any moment leaves the old table or the new one, whole, and
// the next save clears away what the killed one left behind.

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include "desktop/tablefile.h"
#include "scores/scorefile.h"
#include "time_factor.h"

using namespace vexle;

namespace {

const int lineTimeoutMs = vexle::testing::scaledMs(10000);

// The number of the writer's save the file holds, or 0 when its records are
// not all of one save.
qsizetype saveNumberIn(const QByteArray& bytes) {
    QSet<QByteArray> names;
    for (qsizetype at = 0; at + qsizetype(recordLength) <= bytes.size(); at += recordLength) {
        names.insert(bytes.mid(at + scoreTextWidth + whenTextWidth, whoTextWidth).trimmed());
    }
    if (names.size() != 1 || !names.begin()->startsWith("Save ")) {
        return 0;
    }
    return names.begin()->mid(5).toLongLong();
}

// Reads lines until `count` "saved" lines have come in all; false when the
// writer falls silent or ends first.
bool waitForSaves(QProcess& writer, qsizetype count, qsizetype& seen) {
    while (seen < count) {
        if (!writer.canReadLine() && !writer.waitForReadyRead(lineTimeoutMs)) {
            return false;
        }
        while (writer.canReadLine()) {
            seen += writer.readLine().trimmed() == "saved";
        }
    }
    return true;
}

QStringList leftovers(const QString& folder) {
    return QDir(folder).entryList({"vexle.dat.*"}, QDir::Files | QDir::Hidden | QDir::System);
}

}  // namespace

class KillSaveTest : public QObject {
    Q_OBJECT

private slots:
    // Each round kills the writer right after its n-th save is reported, when
    // the next save is usually under way: the file then holds save n, or a
    // later one that completed before the kill landed, never a torn one.
    void aKilledSaveLeavesATableWholeAndTheNextSaveTidies() {
        QTemporaryDir folder;
        const QString path = folder.filePath("vexle.dat");
        QRandomGenerator moments(20261213);
        for (int round = 0; round < 100; ++round) {
            QProcess writer;
            writer.start(SCORE_WRITER, {path});
            QVERIFY(writer.waitForStarted());
            qsizetype saves = 0;
            const qsizetype killAt = moments.bounded(1, 7);
            QVERIFY2(waitForSaves(writer, killAt, saves),
                     qPrintable(writer.readAllStandardError()));
            writer.kill();
            QVERIFY(writer.waitForFinished(lineTimeoutMs));
            QCOMPARE(writer.exitStatus(), QProcess::CrashExit);
            saves += writer.readAllStandardOutput().count("saved\n");

            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            QCOMPARE(bytes.size(), qsizetype(fileLength));
            // The save reported last or the one after it, which may have been
            // renamed into place before the kill.
            const qsizetype held = saveNumberIn(bytes);
            QVERIFY2(held == saves || held == saves + 1,
                     qPrintable(QString("save %1 of %2: %3").arg(held).arg(saves).arg(bytes)));

            QVERIFY(!fileScores(path.toStdString()).save(ScoreTable{}));
            QCOMPARE(leftovers(folder.path()), QStringList());
        }
    }
};

QTEST_GUILESS_MAIN(KillSaveTest)
#include "test_killsave.moc"
