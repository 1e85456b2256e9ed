// The score file, byte for byte, and how it copes with odd files and failing disks.

#include <sys/resource.h>

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <csignal>
#include <fstream>
#include <iterator>

#include "common/numbers.h"
#include "scores/codepage.h"
#include "scores/scorefile.h"

using namespace vexle;

namespace {

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

const std::string blankRecord(recordLength, ' ');

std::string record(const std::string& score, const std::string& when, const std::string& who) {
    return fixedWidth(score, 8) + fixedWidth(when, 17) + fixedWidth(who, 20);
}

// Keeps writes past `limit` bytes failing, as a full disk would, for as long as it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit) {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit lowered = saved_;
        lowered.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }

private:
    rlimit saved_{};
};

}  // namespace

class ScoreFileTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        folder_ = std::make_unique<QTemporaryDir>();
        path_ = folder_->filePath("vexle.dat").toStdString();
    }

    void annsRecord() {
        const std::string rec =
            makeScoreText(12) + makeWhenText({2026, 12, 13, 14, 35}) + makeWhoText("Ann");
        QCOMPARE(rec, "00000 122026-12-13  2:35PAnn" + std::string(17, ' '));

        ScoreTable table;
        table[0] = {makeScoreText(12), makeWhenText({2026, 12, 13, 14, 35}), makeWhoText("Ann")};
        QVERIFY(!ScoreFile(path_).save(table));
        std::string expected = rec;
        for (int n = 1; n < 10; ++n) {
            expected += blankRecord;
        }
        QCOMPARE(readBytes(path_), expected);
        QCOMPARE(ScoreFile(path_).load().table, table);
    }

    void whenTexts_data() {
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::addColumn<QString>("text");
        QTest::newRow("14:35") << 14 << 35 << "2026-03-07  2:35P";
        QTest::newRow("09:05") << 9 << 5 << "2026-03-07  9:05A";
        QTest::newRow("00:20") << 0 << 20 << "2026-03-07  0:20A";
        QTest::newRow("10:05 loses its letter") << 10 << 5 << "2026-03-07  10:05";
        QTest::newRow("12:30") << 12 << 30 << "2026-03-07  12:30";
        QTest::newRow("23:10") << 23 << 10 << "2026-03-07  11:10";
        QTest::newRow("13:00") << 13 << 0 << "2026-03-07  1:00P";
    }
    void whenTexts() {
        QFETCH(int, hour);
        QFETCH(int, minute);
        QTEST(QString::fromStdString(makeWhenText({2026, 3, 7, hour, minute})), "text");
    }

    void scoreTextsReadBackAsTheirScores() {
        QCOMPARE(makeScoreText(0), std::string("000000 0"));
        QCOMPARE(makeScoreText(1234), std::string("000 1234"));
        QCOMPARE(makeScoreText(32767), std::string("00 32767"));
        for (int score = 0; score <= 32767; ++score) {
            const std::string text = makeScoreText(score);
            QCOMPARE(text.size(), scoreTextWidth);
            QCOMPARE(slotValue({text, "", ""}), static_cast<double>(score));
        }
    }

    void whoTexts_data() {
        QTest::addColumn<QByteArray>("typed");
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("empty") << QByteArray() << QByteArray();
        QTest::newRow("cut at 20")
            << QByteArray("Bartholomew Fitzgerald-Smythe") << QByteArray("Bartholomew Fitzgera");
        QTest::newRow("accent is one byte") << QByteArray("Zo\xC3\xAB") << QByteArray("Zo\xEB");
        QTest::newRow("euro sign") << QByteArray("\xE2\x82\xAC 5") << QByteArray("\x80 5");
        QTest::newRow("outside the code page")
            << QByteArray("\xE6\x97\xA5\xE6\x9C\xAC Li") << QByteArray("?? Li");
        QTest::newRow("emoji") << QByteArray("A\xF0\x9F\x98\x80") << QByteArray("A?");
        QTest::newRow("control characters") << QByteArray("a\tb\nc\x7f") << QByteArray("a b c ");
        QTest::newRow("broken UTF-8") << QByteArray("x\xC3y\xFF") << QByteArray("x?y?");
        QTest::newRow("never split")
            << QByteArray("Nineteen characters\xC3\xABX") << QByteArray("Nineteen characters\xEB");
    }
    void whoTexts() {
        QFETCH(QByteArray, typed);
        QFETCH(QByteArray, stored);
        const std::string who = makeWhoText(typed.toStdString());
        QCOMPARE(who.size(), whoTextWidth);
        QCOMPARE(QByteArray::fromStdString(who), stored.leftJustified(20, ' '));
    }

    void storedNamesReadBackAsTyped() {
        QCOMPARE(fromWindows1252("Zo\xEB"), std::string("Zo\xC3\xAB"));
        QCOMPARE(fromWindows1252("\x80\x9F"), std::string("\xE2\x82\xAC\xC5\xB8"));
        QCOMPARE(fromWindows1252("\x81"), std::string("?"));
    }

    // What the name prompt lets through: exactly what reads back unchanged.
    void storableCharacters() {
        for (char32_t kept : {U' ', U'A', U'~', U'?', U'\u00A0', U'\u00EB', U'\u00FF', U'\u20AC',
                              U'\u0178', U'\u2122'}) {
            QVERIFY2(storableInWindows1252(kept), qPrintable(QString::number(kept, 16)));
        }
        for (char32_t refused : {U'\t', U'\x7F', U'\u0081', U'\u009D', U'\u0100', U'\u03A9',
                                 U'\u65E5', U'\uFFFD', U'\U0001F600', char32_t(0xD800)}) {
            QVERIFY2(!storableInWindows1252(refused), qPrintable(QString::number(refused, 16)));
        }
    }

    void noFileReadsAsFreeSlotsAndLeavesAnEmptyFile() {
        const LoadedTable loaded = ScoreFile(path_).load();
        QVERIFY(!loaded.error);
        QCOMPARE(loaded.table, ScoreTable{});
        QVERIFY(QFileInfo::exists(QString::fromStdString(path_)));
        QCOMPARE(readBytes(path_), std::string());
    }

    void oddFiles_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("firstValue");
        QTest::addColumn<QByteArray>("secondWho");
        QTest::addColumn<int>("tenthValue");
        const std::string ann = record("00000 12", "2026-12-13  2:35P", "Ann");
        const std::string bob = record("000000 7", "2026-12-13  3:00P", "Bob");
        QTest::newRow("one record") << QByteArray::fromStdString(ann) << 12 << QByteArray() << 0;
        QTest::newRow("a record cut short")
            << QByteArray::fromStdString(ann + bob.substr(0, 28)) << 12 << QByteArray("Bob") << 0;
        std::string eleven;
        for (int n = 0; n < 11; ++n) {
            eleven += n == 9 ? bob : ann;
        }
        QTest::newRow("longer than ten records")
            << QByteArray::fromStdString(eleven + "tail") << 12 << QByteArray("Ann") << 7;
        QTest::newRow("no number")
            << QByteArray::fromStdString(record("abcdefgh", "", "Cy")) << 0 << QByteArray() << 0;
        QTest::newRow("beyond 16 bits") << QByteArray::fromStdString(record("99999999", "", "Max"))
                                        << 32767 << QByteArray() << 0;
        QTest::newRow("garbage bytes")
            << QByteArray("\x00\xff\x01 9\x80", 6) << 0 << QByteArray() << 0;
    }
    void oddFiles() {
        QFETCH(QByteArray, file);
        writeBytes(path_, file.toStdString());
        const LoadedTable loaded = ScoreFile(path_).load();
        QVERIFY(!loaded.error);
        QTEST(static_cast<int>(slotValue(loaded.table[0])), "firstValue");
        QFETCH(QByteArray, secondWho);
        QCOMPARE(QByteArray::fromStdString(loaded.table[1].who), secondWho.leftJustified(20, ' '));
        QTEST(static_cast<int>(slotValue(loaded.table[9])), "tenthValue");
        for (const ScoreSlot& slot : loaded.table) {
            QCOMPARE(slot.score.size(), scoreTextWidth);
            QCOMPARE(slot.when.size(), whenTextWidth);
            QCOMPARE(slot.who.size(), whoTextWidth);
        }
        QVERIFY(!ScoreFile(path_).save(loaded.table));
        QCOMPARE(readBytes(path_).size(), fileLength);
    }

    void displayValues() {
        QCOMPARE(displayValue({"00000 12", "", ""}), std::string("12"));
        QCOMPARE(displayValue({"        ", "", ""}), std::string("0"));
        QCOMPARE(displayValue({"0000 2.5", "", ""}), std::string("2"));
        QCOMPARE(displayValue({"99999999", "", ""}), std::string("32767"));
    }

    void aFolderInTheWayFailsCleanly() {
        QVERIFY(QDir().mkpath(QString::fromStdString(path_)));
        const LoadedTable loaded = ScoreFile(path_).load();
        QVERIFY(loaded.error);
        QCOMPARE(loaded.table, ScoreTable{});
        QVERIFY(ScoreFile(path_).save(loaded.table));
        QVERIFY(QFileInfo(QString::fromStdString(path_)).isDir());
        QVERIFY(ScoreFile(path_ + "/missing/vexle.dat").save(loaded.table));
        QCOMPARE(QDir(folder_->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList{"vexle.dat"});
    }

    // A disk that fills up in the middle of a save leaves the old table whole
    // and no stray file behind.
    void aFailedSaveLeavesTheOldFileAsItWas() {
        ScoreTable table;
        table[0] = {makeScoreText(40), makeWhenText({2026, 1, 2, 3, 4}), makeWhoText("Old")};
        QVERIFY(!ScoreFile(path_).save(table));
        const std::string before = readBytes(path_);
        table[0].who = makeWhoText("New");
        {
            FileSizeLimit fullDisk(100);
            const auto error = ScoreFile(path_).save(table);
            QVERIFY(error);
            QVERIFY(!error->empty());
        }
        QCOMPARE(readBytes(path_), before);
        QCOMPARE(QDir(folder_->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList{"vexle.dat"});
    }

    void clearDeletesTheFileAndCreatesNone() {
        writeBytes(path_, std::string(fileLength, 'x'));
        QVERIFY(!ScoreFile(path_).clear());
        QVERIFY(!QFileInfo::exists(QString::fromStdString(path_)));
        QVERIFY(!ScoreFile(path_).clear());
        QVERIFY(!QFileInfo::exists(QString::fromStdString(path_)));
        QCOMPARE(ScoreFile(path_).load().table, ScoreTable{});
    }

    // Every input the fuzzers ever broke a check with, as a score file and as a name.
    void inputsTheFuzzersFound() {
        const QDir found(FUZZ_FIXTURES);
        const QStringList files =
            found.entryList(QDir::Files).filter(QRegularExpression("^(?!README)"));
        QVERIFY(!files.isEmpty());
        for (const QString& name : files) {
            QFile file(found.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const std::string bytes = file.readAll().toStdString();
            QVERIFY2(std::isfinite(textnum(bytes)), qPrintable(name));
            QCOMPARE(makeWhoText(bytes).size(), whoTextWidth);
            writeBytes(path_, bytes);
            const LoadedTable loaded = ScoreFile(path_).load();
            QVERIFY(!loaded.error);
            for (const ScoreSlot& slot : loaded.table) {
                QVERIFY(std::isfinite(slotValue(slot)));
            }
        }
    }

private:
    std::unique_ptr<QTemporaryDir> folder_;
    std::string path_;
};

QTEST_APPLESS_MAIN(ScoreFileTest)
#include "test_scorefile.moc"
