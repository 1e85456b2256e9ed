// A save killed at any moment leaves the old table or the new one, whole.

#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include "scores/scorefile.h"

using namespace vexle;

class KillSaveTest : public QObject {
    Q_OBJECT

private slots:
    void aKilledSaveLeavesATableWhole() {
        QTemporaryDir folder;
        const QString path = folder.filePath("vexle.dat");
        QSet<QByteArray> tablesSeen;
        QRandomGenerator moments(20261213);
        for (int round = 0; round < 100; ++round) {
            QProcess writer;
            writer.start(SCORE_WRITER, {path});
            QVERIFY(writer.waitForStarted());
            QTest::qSleep(static_cast<int>(moments.bounded(2, 80)));
            writer.kill();
            QVERIFY(writer.waitForFinished());
            QCOMPARE(writer.exitStatus(), QProcess::CrashExit);

            QFile file(path);
            if (!file.exists()) {
                continue;  // killed before its first save was in place
            }
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            QCOMPARE(bytes.size(), qsizetype(fileLength));
            QVERIFY2(bytes.contains("First ") != bytes.contains("Second"), bytes.constData());
            tablesSeen.insert(bytes);
        }
        QCOMPARE(tablesSeen.size(), 2);
    }
};

QTEST_GUILESS_MAIN(KillSaveTest)
#include "test_killsave.moc"
