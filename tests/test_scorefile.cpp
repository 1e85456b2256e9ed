// SPDX-License-Identifier: MIT
// The score file, byte for byte, and how it copes with odd files and failing disks.

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>

#include "common/numbers.h"
#include "services/storetexts.h"
#include "services/system.h"
#include "scores/codepage.h"
#include "desktop/tablefile.h"
#include "scores/scorefile.h"
#include "time_factor.h"

using namespace vexle;

namespace {

// What the player would read as the reason, or nothing.
std::string reasonOf(const StoreError& error) { return error ? reasonText(*error) : std::string(); }

// A missing or unreadable file gives an empty string, the same as an empty file does. Tests that
// must tell the two apart also ask entryKind or QFileInfo::exists. A symbolic link is followed, so
// this reads the bytes where the table really lives.
std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary: it is destroyed at the end of the statement, which flushes and closes
// the file before the caller goes on. An existing file is truncated first, and a link is written
// through.
void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A free slot as it stands on disk: blanks in all three fields.
const std::string blankRecord(recordLength, ' ');

// Joins raw texts at the field widths, 8 + 17 + 20 = 45 bytes. Nothing is checked here, so a test
// can build records that makeScoreText and makeWhenText would not produce, such as a score of
// "abcdefgh".
std::string record(const std::string& score, const std::string& when, const std::string& who) {
    return fixedWidth(score, 8) + fixedWidth(when, 17) + fixedWidth(who, 20);
}

// Keeps writes past `limit` bytes failing, as a full disk would, for as long as it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit) {
        // By default SIGXFSZ kills the process that writes past its limit. With the signal ignored
        // the write fails with EFBIG instead, which the code under test can report. The signal
        // stays ignored after this object is gone.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit lowered = saved_;
        // Lowers the soft limit and keeps the hard one, so the destructor may raise the soft limit
        // again without privileges.
        lowered.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }

private:
    rlimit saved_{};
};

// Runs `work` in a child process and hands back what it returned, or nothing
// when it did not finish in time: a score file that blocks fails the test
// instead of hanging it. With `limited` the child runs as a user whom file
// modes bind, also when the tests run as root.
std::optional<std::string> inChild(const std::function<std::string()>& work, bool limited,
                                   rlim_t fileSizeLimit) {
    int pipeEnds[2];
    // The child has its own copy of memory, so whatever `work` changes in variables is lost to the
    // parent. Only the returned string comes back, through this pipe.
    if (pipe(pipeEnds) != 0) {
        return std::nullopt;
    }
    const pid_t child = fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        // The order matters: once setuid has given up root, the process may no longer change its
        // groups. If any of the three steps fails, the child exits with 1 and the caller gets
        // nothing, rather than a result obtained as root.
        if (limited && geteuid() == 0) {
            const gid_t nobody = 65534;
            if (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0) {
                _exit(1);
            }
        }
        // Zero means no limit. Here the hard limit is lowered as well, which FileSizeLimit must
        // not do, but this process ends soon and need not restore it.
        if (fileSizeLimit != 0) {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit lowered{fileSizeLimit, fileSizeLimit};
            setrlimit(RLIMIT_FSIZE, &lowered);
        }
        const std::string result = work();
        // One write has to take the whole result. A short or failed write turns into exit status
        // 1, so a truncated answer is not mistaken for a real one.
        const bool sent =
            write(pipeEnds[1], result.data(), result.size()) == static_cast<ssize_t>(result.size());
        // _exit skips destructors and exit handlers. A normal exit could run cleanup and flush
        // output that belong to the parent test process, of which the child holds copies.
        _exit(sent ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    // The parent has just closed its own copy of the write end. While any write end stays open,
    // read does not report the end of the data, and the loop below would run into its timeout.
    std::string result;
    pollfd reader{pipeEnds[0], POLLIN, 0};
    bool ended = false;
    char buffer[512];
    // The timeout applies to each wait and not to the loop as a whole. When it runs out poll
    // returns 0, the loop stops with `ended` still false, and the child counts as blocked.
    while (!ended && poll(&reader, 1, vexle::testing::scaledMs(10000)) == 1) {
        const ssize_t n = read(pipeEnds[0], buffer, sizeof buffer);
        // Zero is the end of the data: the child has closed its end by exiting or by crashing. A
        // read error ends the loop as well, and in neither case is anything appended.
        ended = n <= 0;
        result.append(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
    }
    ::close(pipeEnds[0]);
    // The kill has to come before waitpid, which would otherwise wait forever for a child stuck in
    // an open or a read.
    if (!ended) {
        kill(child, SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A crashed child also closes the pipe, so `ended` alone does not prove success. Only a normal
    // exit with status 0 makes the collected bytes a result.
    if (!ended || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return result;
}

// Two tables from here differ only in the name of their first slot. That is how "Old" and "New"
// show whether a save took effect. The other nine slots stay free.
ScoreTable tableOf(const std::string& who) {
    ScoreTable table;
    table[0] = {makeScoreText(40), makeWhenText({2026, 1, 2, 3, 4}), makeWhoText(who)};
    return table;
}

// Lays the slots end to end without separators, the way the file holds them. The result has the
// file's layout only while each text has its full width.
std::string bytesOf(const ScoreTable& table) {
    std::string bytes;
    for (const ScoreSlot& slot : table) {
        bytes += slot.score + slot.when + slot.who;
    }
    return bytes;
}

// What a folder entry is, without following it: its type, and a link's target.
std::string entryKind(const std::string& path) {
    // lstat looks at the entry itself, so a link is reported as a link even when its target is
    // missing or is a link again.
    struct stat found {};
    if (lstat(path.c_str(), &found) != 0) {
        return "none";
    }
    if (S_ISLNK(found.st_mode)) {
        // readlink does not add a terminating zero. The buffer starts out zeroed and its last byte
        // is never offered, so the target always ends properly.
        char target[512] = {};
        readlink(path.c_str(), target, sizeof target - 1);
        return std::string("link to ") + target;
    }
    // The number combines the file type with the permission bits. Comparing it before and after a
    // call therefore notices a changed mode as well as a FIFO replaced by a plain file.
    return std::to_string(found.st_mode & (S_IFMT | 07777));
}

QStringList entriesOf(const std::string& folder) {
    // Hidden and System are needed to see everything: without them Qt leaves out dot files, and
    // also FIFOs, sockets and dangling links.
    return QDir(QString::fromStdString(folder))
        .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden | QDir::System);
}

// Decides what the bytes at `tableAt` are compared with: those read before the call, or those of
// tableOf("New").
enum class TableAfter { unchanged, saved };

// One odd score file: the play folder holds "vexle.dat"; "other" is a folder
// beside it where a link may lead.
struct FileCase {
    const char* name;
    // Builds the odd situation before the child starts, with the rights of the user running the
    // tests. QCOMPARE inside it returns only from this function, so the caller has to ask whether
    // the test has failed.
    std::function<void(const std::string& play, const std::string& other)> arrange;
    const char* loadError;  // nullptr when it loads
    const char* saveError;  // nullptr when it saves
    // Null when there are no table bytes to compare, as with a FIFO. Reading one from the test
    // itself could block, so such cases are checked only by entryKind.
    const char* tableAt;    // where the bytes are checked, relative to the base folder
    TableAfter after;
    bool limited = false;  // by file modes, also for root
    // In bytes, and 0 for no limit. The cases use 100, which is less than the 450 bytes of a full
    // table, so a save cannot get all of it out.
    rlim_t fileSizeLimit = 0;
};

void makeLink(const std::string& target, const std::string& at) {
    QCOMPARE(symlink(target.c_str(), at.c_str()), 0);
}

const std::vector<FileCase>& fileCases() {
    // The cases capture this helper by value, because the vector is static and is still used after
    // this function has returned.
    const auto oldTable = [](const std::string& path) {
        writeBytes(path, bytesOf(tableOf("Old")));
    };
    // Built once, at the first call. Later calls return the same vector, so row numbers and
    // references to a case stay valid through the whole run.
    static const std::vector<FileCase> cases{
        {"FIFO",
         [](auto& play, auto&) { QCOMPARE(mkfifo((play + "/vexle.dat").c_str(), 0644), 0); },
         "it is not a plain file", "it is not a plain file", nullptr, TableAfter::unchanged},
        {"socket",
         [](auto& play, auto&) {
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             const std::string path = play + "/vexle.dat";
             // The comparison is strict to leave room for the terminating zero, which the zeroed
             // address already holds behind the copied path.
             QVERIFY(path.size() < sizeof address.sun_path);
             std::copy(path.begin(), path.end(), address.sun_path);
             const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
             // It is bind that creates the entry in the folder. Closing the descriptor afterwards
             // does not remove it, so a socket nobody listens on stays behind under the score
             // file's name.
             QCOMPARE(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
             ::close(fd);
         },
         "it is not a plain file", "it is not a plain file", nullptr, TableAfter::unchanged},
        {"link to a device", [](auto& play, auto&) { makeLink("/dev/null", play + "/vexle.dat"); },
         "it is not a plain file", "it is not a plain file", nullptr, TableAfter::unchanged},
        {"link to a table in another folder",
         [oldTable](auto& play, auto& other) {
             oldTable(other + "/shared.dat");
             // A relative target is resolved from the folder that holds the link. From play,
             // "../other/shared.dat" leads to the file written just above.
             makeLink("../other/shared.dat", play + "/vexle.dat");
         },
         nullptr, nullptr, "other/shared.dat", TableAfter::saved},
        {"dangling link",
         [](auto& play, auto&) { makeLink("../other/shared.dat", play + "/vexle.dat"); }, nullptr,
         nullptr, "other/shared.dat", TableAfter::saved},
        {"link into a missing folder",
         [](auto& play, auto&) { makeLink("../gone/shared.dat", play + "/vexle.dat"); },
         "No such file or directory", "No such file or directory", nullptr, TableAfter::unchanged},
        {"link to itself", [](auto& play, auto&) { makeLink("vexle.dat", play + "/vexle.dat"); },
         "Too many levels of symbolic links", "Too many levels of symbolic links", nullptr,
         TableAfter::unchanged},
        {"read-only file",
         [oldTable](auto& play, auto&) {
             oldTable(play + "/vexle.dat");
             // This case does not set `limited`, so the refusal is expected for root too, whom the
             // permission bits alone would not stop from writing.
             QCOMPARE(chmod((play + "/vexle.dat").c_str(), 0444), 0);
         },
         nullptr, "it is read-only", "play/vexle.dat", TableAfter::unchanged},
        {"read-only folder, writable file longer than the table",
         [](auto& play, auto&) {
             // The file has 450 + 45 + 4 = 499 bytes. The folder admits no new file, so the table
             // has to be saved into this one, and the 49 bytes beyond the new table have to go for
             // the comparison to hold.
             writeBytes(play + "/vexle.dat", bytesOf(tableOf("Old")) + blankRecord + "tail");
             // Writable for everybody, because the file belongs to the user running the tests
             // while the child may run as another one.
             QCOMPARE(chmod((play + "/vexle.dat").c_str(), 0666), 0);
             // The folder is closed last: an ordinary user could not create the file in it after
             // this.
             QCOMPARE(chmod(play.c_str(), 0555), 0);
         },
         nullptr, nullptr, "play/vexle.dat", TableAfter::saved, true},
        {"read-only folder, no file",
         [](auto& play, auto&) { QCOMPARE(chmod(play.c_str(), 0555), 0); }, "Permission denied",
         "Permission denied", nullptr, TableAfter::unchanged, true},
        {"read-only folder, short writable file, full file system",
         [](auto& play, auto&) {
             // One record of 45 bytes, with a limit of 100 bytes, below the 450 a table needs. A
             // save into this file can therefore start to grow it and then fail, and the case
             // demands that exactly the old 45 bytes are there afterwards.
             writeBytes(play + "/vexle.dat", bytesOf(tableOf("Old")).substr(0, recordLength));
             QCOMPARE(chmod((play + "/vexle.dat").c_str(), 0666), 0);
             QCOMPARE(chmod(play.c_str(), 0555), 0);
         },
         nullptr, "File too large", "play/vexle.dat", TableAfter::unchanged, true, 100},
        {"full file system", [oldTable](auto& play, auto&) { oldTable(play + "/vexle.dat"); },
         nullptr, "File too large", "play/vexle.dat", TableAfter::unchanged, false, 100},
    };
    return cases;
}

// What a clear leaves where the table was.
enum class ClearedTable { removed, emptied, unchanged, absent };

// One odd score file, cleared: the play folder holds "vexle.dat", "other" is
// where a link may lead; the table's bytes are looked at in `tableAt`.
struct ClearCase {
    const char* name;
    std::function<void(const std::string& play, const std::string& other)> arrange;
    const char* clearError;  // nullptr when it clears
    const char* tableAt;     // relative to the base folder
    ClearedTable after;
    bool limited = false;  // by file modes, also for root
};

const std::vector<ClearCase>& clearCases() {
    // The mode is set after writing, since a file that is already 0444 could not be filled by an
    // ordinary user.
    const auto oldTable = [](const std::string& path, mode_t mode) {
        writeBytes(path, bytesOf(tableOf("Old")));
        QCOMPARE(chmod(path.c_str(), mode), 0);
    };
    // Returns an arrange function for the given mode, so a case can use it directly or call it at
    // once and then change a folder's mode. Both captures are copies because the returned function
    // outlives this call.
    const auto sharedTable = [oldTable](mode_t mode) {
        return [oldTable, mode](const std::string& play, const std::string& other) {
            oldTable(other + "/shared.dat", mode);
            makeLink("../other/shared.dat", play + "/vexle.dat");
        };
    };
    static const std::vector<ClearCase> cases{
        {"plain file", [oldTable](auto& play, auto&) { oldTable(play + "/vexle.dat", 0644); },
         nullptr, "play/vexle.dat", ClearedTable::removed},
        {"link to a table in another folder", sharedTable(0640), nullptr, "other/shared.dat",
         ClearedTable::emptied},
        {"link to a read-only table", sharedTable(0444), "it is read-only", "other/shared.dat",
         ClearedTable::unchanged},
        {"link from a read-only folder to a table in another folder",
         [sharedTable](auto& play, auto& other) {
             // Builds the arrange function and runs it in one go. The chmod has to follow, as the
             // link is created inside the play folder.
             sharedTable(0666)(play, other);
             QCOMPARE(chmod(play.c_str(), 0555), 0);
         },
         nullptr, "other/shared.dat", ClearedTable::emptied, true},
        {"link to a writable table in a read-only folder",
         [sharedTable](auto& play, auto& other) {
             sharedTable(0666)(play, other);
             // Emptying a file needs write permission on the file only, while deleting it needs
             // permission on its folder. This clear therefore succeeds although nothing in `other`
             // could be removed.
             QCOMPARE(chmod(other.c_str(), 0555), 0);
         },
         nullptr, "other/shared.dat", ClearedTable::emptied, true},
        {"dangling link",
         [](auto& play, auto&) { makeLink("../other/shared.dat", play + "/vexle.dat"); }, nullptr,
         "other/shared.dat", ClearedTable::absent},
        {"link into a missing folder",
         [](auto& play, auto&) { makeLink("../gone/shared.dat", play + "/vexle.dat"); }, nullptr,
         "gone/shared.dat", ClearedTable::absent},
        {"link to a device", [](auto& play, auto&) { makeLink("/dev/null", play + "/vexle.dat"); },
         "it is not a plain file", nullptr, ClearedTable::unchanged},
        {"FIFO",
         [](auto& play, auto&) { QCOMPARE(mkfifo((play + "/vexle.dat").c_str(), 0644), 0); },
         "it is not a plain file", nullptr, ClearedTable::unchanged},
        {"read-only file", [oldTable](auto& play, auto&) { oldTable(play + "/vexle.dat", 0444); },
         "it is read-only", "play/vexle.dat", ClearedTable::unchanged},
        {"file in a read-only folder",
         [oldTable](auto& play, auto&) {
             oldTable(play + "/vexle.dat", 0666);
             // The counterpart to the shared table: a plain file is cleared by deletion, which a
             // read-only folder forbids even though the file itself is writable.
             QCOMPARE(chmod(play.c_str(), 0555), 0);
         },
         "Permission denied", "play/vexle.dat", ClearedTable::unchanged, true},
    };
    return cases;
}

// Unlike entryKind this follows links, so it gives the mode of the shared table and not that of
// the link.
std::string modeOf(const std::string& path) {
    struct stat found {};
    return stat(path.c_str(), &found) == 0 ? std::to_string(found.st_mode) : "none";
}

}  // namespace

class ScoreFileTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again for each data row, so no row sees a
    // file left by another. Replacing the old folder object also deletes the old folder with its
    // contents.
    void init() {
        folder_ = std::make_unique<QTemporaryDir>();
        path_ = folder_->filePath("vexle.dat").toStdString();
    }

    // A read-only play folder would keep its contents from being removed.
    void cleanup() {
        // Most tests never create these two folders. chmod then simply fails, and its result is
        // deliberately not looked at.
        chmod(playFolder().c_str(), 0755);
        chmod(otherFolder().c_str(), 0777);
    }

    void annsRecord() {
        const std::string rec =
            makeScoreText(12) + makeWhenText({2026, 12, 13, 14, 35}) + makeWhoText("Ann");
        // Adds up to one record: 8 for the score, 17 for the date and time, then 3 letters and 17
        // blanks for the name. Hour 14 is stored as 2 with a P.
        QCOMPARE(rec, "00000 122026-12-13  2:35PAnn" + std::string(17, ' '));

        ScoreTable table;
        table[0] = {makeScoreText(12), makeWhenText({2026, 12, 13, 14, 35}), makeWhoText("Ann")};
        QVERIFY(!fileScores(path_).save(table));
        std::string expected = rec;
        // Nine free slots follow the one score: 45 + 9 * 45 = 450 bytes. Free slots are written
        // out as blanks and not left off.
        for (int n = 1; n < 10; ++n) {
            expected += blankRecord;
        }
        QCOMPARE(readBytes(path_), expected);
        QCOMPARE(fileScores(path_).load().table, table);
    }

    void whenTexts_data() {
        QTest::addColumn<ClockTime>("clock");
        QTest::addColumn<QString>("text");
        // Keeps the date fixed so that the rows differ only in the time of day.
        const auto at = [](int hour, int minute) { return ClockTime{2026, 3, 7, hour, minute}; };
        // Ten characters of date, two blanks and "2:35P" fill the 17 characters exactly.
        QTest::newRow("14:35") << at(14, 35) << "2026-03-07  2:35P";
        QTest::newRow("09:05") << at(9, 5) << "2026-03-07  9:05A";
        QTest::newRow("00:20") << at(0, 20) << "2026-03-07  0:20A";
        // With a two-digit hour the text would be "2026-03-07  10:05A", which is 18 characters.
        // The cut at 17 takes the letter, so 11:10 in the evening and 11:10 in the morning are
        // stored alike.
        QTest::newRow("10:05 loses its letter") << at(10, 5) << "2026-03-07  10:05";
        QTest::newRow("12:30") << at(12, 30) << "2026-03-07  12:30";
        QTest::newRow("23:10") << at(23, 10) << "2026-03-07  11:10";
        // Hours count down by 12 only from 13 on: 12:30 keeps its 12, while 13:00 becomes 1.
        // Midnight stays 0 and is not turned into 12.
        QTest::newRow("13:00") << at(13, 0) << "2026-03-07  1:00P";
        QTest::newRow("first of 1970") << ClockTime{1970, 1, 1, 0, 0} << "1970-01-01  0:00A";
        QTest::newRow("last of 9999") << ClockTime{9999, 12, 31, 23, 59} << "9999-12-31  11:59";
        // Off the calendar: never a year 0000, a negative year or a day 00.
        const QString unknown = QString::fromLatin1("?\?\?\?-?\?-?\?  ?\?:?\?");
        // The backslashes in the text above keep two question marks and a minus from being read as
        // a trigraph, which older C++ standards replace by another character.
        QTest::newRow("year 10000") << ClockTime{10000, 1, 1, 0, 0} << unknown;
        QTest::newRow("unreadable clock") << unreadableClock << unknown;
        QTest::newRow("negative year") << ClockTime{-1748, 1, 0, 0, 0} << unknown;
        // The large number is the first second of the year 10000 in UTC. Adding a day of 86400
        // seconds keeps the local date beyond 9999 in every time zone.
        QTest::newRow("system clock at 10000-01-01")
            << clockTimeAt(std::time_t{253402300800} + 86400) << unknown;
        QTest::newRow("system clock past the C library")
            << clockTimeAt(std::numeric_limits<std::time_t>::max()) << unknown;
    }
    void whenTexts() {
        QFETCH(ClockTime, clock);
        const std::string text = makeWhenText(clock);
        // The width is checked for each row, the unknown clock included, because a text of another
        // length would shift the name that follows it in the record.
        QCOMPARE(text.size(), whenTextWidth);
        QTEST(QString::fromStdString(text), "text");
    }

    // Every year a clock can show in four digits keeps its digits, stored as before.
    void everyFourDigitYearIsStored() {
        for (int year = 1970; year <= 9999; ++year) {
            const std::string text = makeWhenText({year, 6, 15, 9, 5});
            QCOMPARE(text, (QString::number(year) + "-06-15  9:05A").toStdString());
        }
    }

    void scoreTextsReadBackAsTheirScores() {
        // The number stands at the right with one blank before it, and zeros fill the rest of the
        // eight characters. A 0 takes six zeros, and 32767 leaves room for two.
        QCOMPARE(makeScoreText(0), std::string("000000 0"));
        QCOMPARE(makeScoreText(1234), std::string("000 1234"));
        QCOMPARE(makeScoreText(32767), std::string("00 32767"));
        for (int score = 0; score <= 32767; ++score) {
            const std::string text = makeScoreText(score);
            QCOMPARE(text.size(), scoreTextWidth);
            // Reads the text back through the parser used for loaded files: "000 1234" has to give
            // 1234, with the zeros and the blank in front ignored.
            QCOMPARE(slotValue({text, "", ""}), static_cast<double>(score));
        }
    }

    void whoTexts_data() {
        QTest::addColumn<QByteArray>("typed");
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("empty") << QByteArray() << QByteArray();
        // The limit falls inside the surname: "Bartholomew", the blank and "Fitzgera" are 11 + 1 +
        // 8 = 20 characters.
        QTest::newRow("cut at 20")
            << QByteArray("Bartholomew Fitzgerald-Smythe") << QByteArray("Bartholomew Fitzgera");
        QTest::newRow("accent is one byte") << QByteArray("Zo\xC3\xAB") << QByteArray("Zo\xEB");
        QTest::newRow("euro sign") << QByteArray("\xE2\x82\xAC 5") << QByteArray("\x80 5");
        QTest::newRow("outside the code page")
            << QByteArray("\xE6\x97\xA5\xE6\x9C\xAC Li") << QByteArray("?? Li");
        // The four bytes of one character become a single question mark, so replacement counts
        // characters and not bytes.
        QTest::newRow("emoji") << QByteArray("A\xF0\x9F\x98\x80") << QByteArray("A?");
        QTest::newRow("control characters") << QByteArray("a\tb\nc\x7f") << QByteArray("a b c ");
        // The byte 0xC3 announces a second byte, but y cannot be one. Only the broken byte is
        // replaced, and the y after it survives.
        QTest::newRow("broken UTF-8") << QByteArray("x\xC3y\xFF") << QByteArray("x?y?");
        // The accented letter is the twentieth character and takes two bytes as typed but one as
        // stored. Counting typed bytes would cut it in half; counting stored ones keeps it and
        // drops only the X.
        QTest::newRow("never split")
            << QByteArray("Nineteen characters\xC3\xABX") << QByteArray("Nineteen characters\xEB");
    }
    void whoTexts() {
        QFETCH(QByteArray, typed);
        QFETCH(QByteArray, stored);
        const std::string who = makeWhoText(typed.toStdString());
        QCOMPARE(who.size(), whoTextWidth);
        // The expected name is padded here, so the rows above can leave out the trailing blanks
        // that the stored text must have.
        QCOMPARE(QByteArray::fromStdString(who), stored.leftJustified(20, ' '));
    }

    void storedNamesReadBackAsTyped() {
        QCOMPARE(fromWindows1252("Zo\xEB"), std::string("Zo\xC3\xAB"));
        // These two bytes have other meanings in Latin-1, so a plain copy of the byte value into
        // Unicode would fail here. The byte 0x81 below has no character in Windows-1252 and reads
        // as a question mark.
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
        const LoadedTable loaded = fileScores(path_).load();
        QVERIFY(!loaded.error);
        QCOMPARE(loaded.table, ScoreTable{});
        // Loading is not free of side effects: with no file there, it creates one of zero bytes.
        // Tests that check for absence have to do so before they load.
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
        // The cut at 28 = 8 + 17 + 3 falls right behind "Bob". The missing 17 blanks are made up
        // on loading, so the slot still has its full width.
        QTest::newRow("a record cut short")
            << QByteArray::fromStdString(ann + bob.substr(0, 28)) << 12 << QByteArray("Bob") << 0;
        std::string eleven;
        for (int n = 0; n < 11; ++n) {
            // Index 9 is the tenth record, the last that counts. A value of 7 there shows that the
            // eleventh record and the tail neither replace nor shift it.
            eleven += n == 9 ? bob : ann;
        }
        QTest::newRow("longer than ten records")
            << QByteArray::fromStdString(eleven + "tail") << 12 << QByteArray("Ann") << 7;
        QTest::newRow("no number")
            << QByteArray::fromStdString(record("abcdefgh", "", "Cy")) << 0 << QByteArray() << 0;
        // Eight nines are far beyond what a score can hold. The value is held at 32767 and does
        // not wrap around.
        QTest::newRow("beyond 16 bits") << QByteArray::fromStdString(record("99999999", "", "Max"))
                                        << 32767 << QByteArray() << 0;
        // The length is passed explicitly because the data starts with a zero byte, at which a C
        // string would end.
        QTest::newRow("garbage bytes")
            << QByteArray("\x00\xff\x01 9\x80", 6) << 0 << QByteArray() << 0;
    }
    void oddFiles() {
        QFETCH(QByteArray, file);
        writeBytes(path_, file.toStdString());
        const LoadedTable loaded = fileScores(path_).load();
        QVERIFY(!loaded.error);
        QTEST(static_cast<int>(slotValue(loaded.table[0])), "firstValue");
        QFETCH(QByteArray, secondWho);
        QCOMPARE(QByteArray::fromStdString(loaded.table[1].who), secondWho.leftJustified(20, ' '));
        QTEST(static_cast<int>(slotValue(loaded.table[9])), "tenthValue");
        // Whatever the file held, each slot comes out at its full width, which bytesOf and the
        // record layout rely on.
        for (const ScoreSlot& slot : loaded.table) {
            QCOMPARE(slot.score.size(), scoreTextWidth);
            QCOMPARE(slot.when.size(), whenTextWidth);
            QCOMPARE(slot.who.size(), whoTextWidth);
        }
        // Saving what was loaded brings an odd file to the regular length: six bytes of garbage or
        // 499 bytes both end as 450.
        QVERIFY(!fileScores(path_).save(loaded.table));
        QCOMPARE(readBytes(path_).size(), fileLength);
    }

    void displayValues() {
        QCOMPARE(displayValue({"00000 12", "", ""}), std::string("12"));
        QCOMPARE(displayValue({"        ", "", ""}), std::string("0"));
        // The fraction is cut off for display and not rounded up.
        QCOMPARE(displayValue({"0000 2.5", "", ""}), std::string("2"));
        QCOMPARE(displayValue({"99999999", "", ""}), std::string("32767"));
    }

    // A table brought in from elsewhere must be one the game could have
    // written: whole records, ten at most, bytes its texts can hold.
    void tablesBroughtIn_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("fault");
        const std::string ann = record("00000 12", "2026-12-13  2:35P", "Zo\xEB \x80 \xA0");
        std::string ten;
        for (int n = 0; n < 10; ++n) {
            // The fifth record covers the extremes a real table may hold: score 0, an unknown
            // clock and no name.
            ten += n == 4 ? record("000000 0", std::string(unknownWhenText), "") : ann;
        }
        const auto row = [](const char* name, const std::string& bytes, const char* fault) {
            QTest::newRow(name) << QByteArray::fromStdString(bytes) << QString(fault);
        };
        row("ten records", ten, "");
        row("two records", ten.substr(0, 90), "");
        row("none", "", "");
        row("eleven records", ten + ann, "it is longer than the 450 bytes of ten records");
        // 451 bytes are both too long and not a multiple of 45. The expected text fixes which
        // fault is reported: the length limit goes before the incomplete record.
        row("one byte more", ten + " ", "it is longer than the 450 bytes of ten records");
        // 100 bytes are two whole records and 10 bytes of a third.
        row("a record cut short", ten.substr(0, 100), "its last record is cut short");
        std::string withNul = ten;
        // Offset 100 divided by 45 gives 2 with 10 left over, so the byte lies in the third
        // record, counted from 1, inside its date.
        withNul[100] = '\0';
        row("a NUL", withNul, "record 3 holds the byte 0x00, which no top ten holds");
        const std::pair<char, const char*> strays[] = {
            {'\t', "0x09"}, {'\x7F', "0x7F"}, {'\x81', "0x81"}, {'\x9D', "0x9D"}};
        for (const auto& [stray, hex] : strays) {
            std::string withStray = ten;
            // Offset 449 is the last byte of the table, so the scan has to reach the very end to
            // find it.
            withStray[449] = stray;
            const std::string fault =
                std::string("record 10 holds the byte ") + hex + ", which no top ten holds";
            row(hex, withStray, fault.c_str());
        }
    }
    // Each record as the game writes it: a score as makeScoreText makes one, a
    // date and time as makeWhenText does, any name; or blank throughout.
    void recordsBroughtIn_data() {
        QTest::addColumn<QByteArray>("third");
        QTest::addColumn<QString>("fault");
        const auto row = [](const char* name, const std::string& rec, const char* fault) {
            QTest::newRow(name) << QByteArray::fromStdString(rec) << QString(fault);
        };
        const char* const score = "the score of record 3 is not written as the game writes scores";
        const char* const when = "the date and time of record 3 are not written as the game writes them";
        const char* const blank = "record 3 has no score but is not blank";
        const std::string at235 = "2026-12-13  2:35P";
        row("a free slot", blankRecord, "");
        row("score 0, no name", record("000000 0", at235, ""), "");
        row("the highest score", record("00 32767", at235, "Max"), "");
        // A negative number has its minus where a positive one has its blank: "00-32768" is as
        // regular as "00 32767". These two are the ends of the 16-bit range.
        row("the lowest score", record("00-32768", at235, "Min"), "");
        row("a score below 0", record("000000-5", at235, "Neg"), "");
        row("a name of blanks inside", record("00000 12", at235, " A  B "), "");
        row("score in blanks", record("      12", at235, "Ann"), score);
        // Eight digits have the right width and would still give 12, but the blank before the
        // number is missing. Reading a value is lenient; accepting a table is not.
        row("score without its blank", record("00000012", at235, "Ann"), score);
        row("score of zeros", record("00000000", at235, "Ann"), score);
        row("score on the left", record(" 12", at235, "Ann"), score);
        row("score with a fraction", record("0000 2.5", at235, "Ann"), score);
        row("score past 16 bits", record("00 40000", at235, "Ann"), score);
        row("score with a zero digit in front", record("0000 012", at235, "Ann"), score);
        // A score of 0 is written "000000 0", so a minus in front of a zero can come from no
        // score.
        row("minus zero", record("000000-0", at235, "Ann"), score);
        row("score of letters", record("abcdefgh", at235, "Ann"), score);
        row("an unknown clock", record("00000 12", std::string(unknownWhenText), "Ann"), "");
        // These follow the rules of makeWhenText: one-digit hours carry their letter, and hours
        // from 10 to 12 have lost it to the cut.
        for (const char* kept : {"2026-03-07  9:05A", "2026-03-07  0:20A", "2026-03-07  1:00P",
                                 "2026-03-07  10:05", "2026-03-07  12:30", "9999-12-31  11:59",
                                 "0001-01-01  0:00A"}) {
            row(kept, record("00000 12", kept, "Ann"), "");
        }
        // Nearly every entry breaks one rule of an otherwise regular text. "0:20P" is refused
        // because only midnight has hour 0, and twenty past noon is stored as "12:20" without a
        // letter.
        for (const char* refused :
             {"", "2026-03-07 2:35P", "2026-03-07  2:35", "2026-03-07  0:20P", "2026-03-07  13:05",
              "2026-03-07  2:35p", "2026-03-07  2:35X", "2026-03-07  2:60P",
              "2026-13-07  2:35P", "2026-03-00  2:35P", "0000-03-07  2:35P", "2026/03/07  2:35P",
              "2026-03-07  02:35", "+026-03-07  2:35P", "?\?\?\?-?\?-?\? ?\?:?\? "}) {
            row(refused, record("00000 12", refused, "Ann"), when);
        }
        // A blank score marks a free slot, and a free slot has to be blank throughout, so a name
        // or a date alone is a fault.
        row("a name and no score", record("", "", "Ann"), blank);
        row("a date and no score", record("", at235, ""), blank);
    }
    void recordsBroughtIn() {
        QFETCH(QByteArray, third);
        const std::string ann = record("00000 12", "2026-12-13  2:35P", "Ann");
        // The record under test stands third between good ones, which is why the expected faults
        // name record 3. The good record behind it shows that a fault is not put down to its
        // neighbour.
        const std::string bytes = ann + ann + third.toStdString() + ann;
        QTEST(QString::fromStdString(reasonOf(tableFault(bytes))), "fault");
    }

    // Printable junk is refused at its first record: bytes of the right
    // length and kind are not yet a table.
    void printableJunkIsRefused() {
        std::string junk;
        for (std::size_t n = 0; n < fileLength; ++n) {
            // The remainder runs from 0 to 94, so the characters run from the blank to the tilde.
            // As 37 and 95 share no factor, all 95 appear before the sequence repeats. The junk
            // therefore passes the length and byte checks and can fail only on its contents,
            // starting with " Ej0".
            junk += static_cast<char>(' ' + (n * 37) % 95);
        }
        QCOMPARE(QString::fromStdString(reasonOf(tableFault(junk))),
                 QString("the score of record 1 is not written as the game writes scores"));
    }

    void scoresCounted() {
        ScoreTable table;
        QCOMPARE(storedScores(table), 0);
        // A score of 0 without a name is still a score: a slot counts by its text and not by its
        // value. The free slots between the two filled ones do not end the count.
        table[0] = {makeScoreText(0), makeWhenText({}), makeWhoText("")};
        table[3] = {makeScoreText(40), makeWhenText({}), makeWhoText("Zo")};
        QCOMPARE(storedScores(table), 2);
    }

    void tablesBroughtIn() {
        QFETCH(QByteArray, bytes);
        QTEST(QString::fromStdString(reasonOf(tableFault(bytes.toStdString()))), "fault");
    }

    // Whatever name a player enters, the table the game saves passes: every
    // character a name can hold, twenty to a name.
    void everySavedTableIsATable() {
        std::string name;
        int characters = 0;
        int names = 0;
        // U+2122 has the highest code point in Windows-1252, so the loop meets every character a
        // name can hold.
        for (char32_t code = 1; code <= 0x2122; ++code) {
            if (!storableInWindows1252(code)) {
                continue;
            }
            appendUtf8(name, code);
            // A name is tried when it is full, and the last one when the characters run out. That
            // second condition works only because U+2122 is itself storable; otherwise the loop
            // would skip it and drop the unfinished name.
            if (++characters == int(whoTextWidth) || code == 0x2122) {
                ScoreTable table;
                // The negated code gives each table another score below 0. Down to -8482 they fit
                // 16 bits, and they exercise the form with a minus.
                table[0] = {makeScoreText(-int(code)), makeWhenText({}), makeWhoText(name)};
                table[1] = {makeScoreText(99), makeWhenText(unreadableClock), makeWhoText("")};
                QVERIFY(!tableFault(bytesFromTable(table)));
                name.clear();
                characters = 0;
                ++names;
            }
        }
        // Guards against a loop that tests nothing. The code page has 218 storable characters,
        // which makes ten full names and one of 18, so eleven in all.
        QVERIFY(names > 10);
    }

    void aFolderInTheWayFailsCleanly() {
        // Makes a folder of the very name the score file should have.
        QVERIFY(QDir().mkpath(QString::fromStdString(path_)));
        const LoadedTable loaded = fileScores(path_).load();
        QVERIFY(loaded.error);
        QCOMPARE(loaded.table, ScoreTable{});
        QVERIFY(fileScores(path_).save(loaded.table));
        QVERIFY(QFileInfo(QString::fromStdString(path_)).isDir());
        // Here the parent folder does not exist, so the save cannot create anything. The listing
        // below shows that neither attempt left a file beside the folder.
        QVERIFY(fileScores(path_ + "/missing/vexle.dat").save(loaded.table));
        QCOMPARE(QDir(folder_->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList{"vexle.dat"});
    }

    // A disk that fills up in the middle of a save leaves the old table whole
    // and no stray file behind.
    void aFailedSaveLeavesTheOldFileAsItWas() {
        ScoreTable table;
        table[0] = {makeScoreText(40), makeWhenText({2026, 1, 2, 3, 4}), makeWhoText("Old")};
        QVERIFY(!fileScores(path_).save(table));
        const std::string before = readBytes(path_);
        table[0].who = makeWhoText("New");
        {
            // The limit binds the whole test process, so the block ends it before the remaining
            // checks run. 100 bytes are too few for the 450 of a table, and the save fails
            // partway.
            FileSizeLimit fullDisk(100);
            const auto error = fileScores(path_).save(table);
            QVERIFY(error);
            QCOMPARE(int(error->problem), int(StoreProblem::systemError));
            QCOMPARE(error->systemError, EFBIG);
        }
        QCOMPARE(readBytes(path_), before);
        QCOMPARE(QDir(folder_->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList{"vexle.dat"});
    }

    // Special files, links, read-only files and folders, a full disk: what load
    // and save say, and what is on disk afterwards. Nothing may block.
    void oddScoreFiles_data() {
        QTest::addColumn<int>("index");
        for (std::size_t n = 0; n < fileCases().size(); ++n) {
            QTest::newRow(fileCases()[n].name) << static_cast<int>(n);
        }
    }
    void oddScoreFiles() {
        QFETCH(int, index);
        const FileCase& odd = fileCases()[static_cast<std::size_t>(index)];
        const std::string base = folder_->path().toStdString();
        makeFolders();
        odd.arrange(playFolder(), otherFolder());
        // A failed check inside `arrange` returns only from there. Without this test the function
        // would go on with a half-built situation and report misleading faults.
        if (QTest::currentTestFailed()) {
            return;
        }
        const std::string table = playFolder() + "/vexle.dat";
        // Taken before the child runs, because load may already create a file and save may replace
        // one.
        const std::string kindBefore = entryKind(table);
        const std::string checkedAt = odd.tableAt ? base + "/" + odd.tableAt : std::string();
        const std::string bytesBefore = odd.tableAt ? readBytes(checkedAt) : std::string();

        const auto result = inChild(
            [&table] {
                // Load and save share one child and one ScoreFile, so a single timeout covers
                // both. The three answers travel as one string, which works as long as no reason
                // contains the separator.
                const ScoreFile file = fileScores(table);
                const LoadedTable loaded = file.load();
                const auto saveError = file.save(tableOf("New"));
                return reasonOf(loaded.error) + "|" + loaded.table[0].who + "|" +
                       reasonOf(saveError);
            },
            odd.limited, odd.fileSizeLimit);
        QVERIFY2(result, "blocked or crashed");
        const QStringList said = QString::fromStdString(*result).split('|');
        QCOMPARE(said.size(), 3);
        QCOMPARE(said[0], QString(odd.loadError ? odd.loadError : ""));
        // The old name can show only if the load succeeds and there were bytes to load. A dangling
        // link loads without an error too, but gives free slots.
        const bool oldTableShows = !odd.loadError && !bytesBefore.empty();
        QCOMPARE(said[1].trimmed(), QString(oldTableShows ? "Old" : ""));
        QCOMPARE(said[2], QString(odd.saveError ? odd.saveError : ""));

        QCOMPARE(entryKind(table), kindBefore);  // a link stays a link, a FIFO a FIFO
        if (odd.tableAt) {
            QCOMPARE(readBytes(checkedAt),
                     odd.after == TableAfter::saved ? bytesOf(tableOf("New")) : bytesBefore);
        }
        checkNoLeftovers();
    }

    // A save killed before its rename leaves its new table beside the old one;
    // the next save removes it, and nothing else.
    void theNextSaveRemovesWhatAKilledSaveLeft() {
        QVERIFY(!fileScores(path_).save(tableOf("Old")));
        // The entries after the first look similar to leftovers but must stay: five characters
        // after the dot, a further suffix, only three characters, and a hyphen. The two names
        // added below have exactly six letters or digits and must go.
        const QStringList kept{"vexle.dat", "vexle.dat.Ab12C", "vexle.dat.Ab12Cd.x",
                               "vexle.dat.bak", "vexle.dat.Ab-2Cd"};
        for (const QString& name :
             kept.mid(1) + QStringList{"vexle.dat.Ab12Cd", "vexle.dat.zz99ZZ"}) {
            writeBytes(folder_->filePath(name).toStdString(), "half a table");
        }
        QVERIFY(!fileScores(path_).save(tableOf("New")));
        QStringList left = entriesOf(folder_->path().toStdString());
        // Both lists are sorted because the folder's order need not match the order in which the
        // names are written here.
        left.sort();
        QStringList expected = kept;
        expected.sort();
        QCOMPARE(left, expected);
        QCOMPARE(readBytes(path_), bytesOf(tableOf("New")));
    }

    // A save in progress holds the folder's lock for as long as its new table
    // exists. Another save waits for it, and gives up with a reason rather
    // than freeze the game when it never comes free.
    void aSaveInProgressIsLeftAlone() {
        QVERIFY(!fileScores(path_).save(tableOf("Old")));
        // A flock lock belongs to the open file and not to the process. The save opens the folder
        // itself and so meets this lock as it would that of another game, though both run in one
        // process.
        const int folder = open(folder_->path().toLocal8Bit().constData(), O_RDONLY | O_DIRECTORY);
        QVERIFY(folder >= 0);
        QCOMPARE(flock(folder, LOCK_EX), 0);
        const std::string inProgress = path_ + ".Ab12Cd";
        writeBytes(inProgress, "half a table");
        const auto error = fileScores(path_).save(tableOf("New"));
        // Closing the only descriptor releases the lock. It comes before the checks, since a
        // failing check returns at once and would leave the folder locked.
        close(folder);
        QCOMPARE(reasonOf(error), std::string("another game kept it locked"));
        QCOMPARE(readBytes(inProgress), std::string("half a table"));
        QCOMPARE(readBytes(path_), bytesOf(tableOf("Old")));
    }

    void clearDeletesTheFileAndCreatesNone() {
        // The content is no valid table, so clearing must not depend on being able to make sense
        // of the file.
        writeBytes(path_, std::string(fileLength, 'x'));
        QVERIFY(!fileScores(path_).clear());
        QVERIFY(!QFileInfo::exists(QString::fromStdString(path_)));
        // Clearing when there is nothing to clear counts as success. The load at the end comes
        // last because loading may create the file again.
        QVERIFY(!fileScores(path_).clear());
        QVERIFY(!QFileInfo::exists(QString::fromStdString(path_)));
        QCOMPARE(fileScores(path_).load().table, ScoreTable{});
    }

    // Clear removes the play folder's own table. A table shared through a
    // symbolic link is emptied where it lives, so the link and the sharing
    // stay; whatever a save refuses, a clear refuses with the same reason.
    void clearingOddScoreFiles_data() {
        QTest::addColumn<int>("index");
        for (std::size_t n = 0; n < clearCases().size(); ++n) {
            QTest::newRow(clearCases()[n].name) << static_cast<int>(n);
        }
    }
    void clearingOddScoreFiles() {
        QFETCH(int, index);
        const ClearCase& odd = clearCases()[static_cast<std::size_t>(index)];
        const std::string base = folder_->path().toStdString();
        makeFolders();
        odd.arrange(playFolder(), otherFolder());
        if (QTest::currentTestFailed()) {
            return;
        }
        const std::string table = playFolder() + "/vexle.dat";
        const std::string kindBefore = entryKind(table);
        const std::string checkedAt = odd.tableAt ? base + "/" + odd.tableAt : std::string();
        const std::string bytesBefore = odd.tableAt ? readBytes(checkedAt) : std::string();
        // Read through the link, so it describes the shared table. It is compared only where the
        // table is emptied.
        const std::string modeBefore = odd.tableAt ? modeOf(checkedAt) : std::string();

        const auto result = inChild([&table] { return reasonOf(fileScores(table).clear()); },
                                    odd.limited, 0);
        QVERIFY2(result, "blocked or crashed");
        QCOMPARE(QString::fromStdString(*result), QString(odd.clearError ? odd.clearError : ""));

        const bool removed = odd.after == ClearedTable::removed;
        // Only a plain file disappears from the play folder. A link, a FIFO or a refused file has
        // to be there with the same type and permissions as before.
        QCOMPARE(entryKind(table), removed ? std::string("none") : kindBefore);
        if (odd.tableAt) {
            switch (odd.after) {
            case ClearedTable::removed:
            case ClearedTable::absent:
                QCOMPARE(entryKind(checkedAt), std::string("none"));
                break;
            case ClearedTable::emptied:
                // An empty string alone would also come from a missing file. The mode, compared
                // next, shows that the file is still there with its permissions, such as 0640.
                QCOMPARE(readBytes(checkedAt), std::string());
                QCOMPARE(modeOf(checkedAt), modeBefore);
                break;
            case ClearedTable::unchanged:
                QCOMPARE(readBytes(checkedAt), bytesBefore);
                break;
            }
        }
        checkNoLeftovers();
        if (!odd.clearError) {
            // Only the table is compared and not the error: a link into a missing folder clears
            // without complaint but still cannot be loaded. This has to follow the checks for
            // absence, since loading through a dangling link creates its target.
            QCOMPARE(fileScores(table).load().table, ScoreTable{});
        }
    }

    // Every input the fuzzers ever broke a check with, as a score file and as a name.
    void inputsTheFuzzersFound() {
        const QDir found(FUZZ_FIXTURES);
        // The pattern drops names that start with README, which are not inputs.
        const QStringList files =
            found.entryList(QDir::Files).filter(QRegularExpression("^(?!README)"));
        // Without this an empty or misplaced folder would let the test pass with nothing tried.
        QVERIFY(!files.isEmpty());
        for (const QString& name : files) {
            QFile file(found.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const std::string bytes = file.readAll().toStdString();
            // A long run of digits or an exponent must not grow into infinity, nor other bytes
            // into a value that is not a number.
            QVERIFY2(std::isfinite(textnum(bytes)), qPrintable(name));
            QCOMPARE(makeWhoText(bytes).size(), whoTextWidth);
            writeBytes(path_, bytes);
            const LoadedTable loaded = fileScores(path_).load();
            QVERIFY(!loaded.error);
            for (const ScoreSlot& slot : loaded.table) {
                QVERIFY(std::isfinite(slotValue(slot)));
            }
        }
    }

private:
    // The play folder and a folder beside it, open to the limited user.
    void makeFolders() {
        // QTemporaryDir makes its folder accessible to its owner only. The limited child runs as
        // another user and could not even reach the play folder without this.
        QCOMPARE(chmod(folder_->path().toStdString().c_str(), 0755), 0);
        QCOMPARE(mkdir(playFolder().c_str(), 0755), 0);
        QCOMPARE(mkdir(otherFolder().c_str(), 0777), 0);
    }
    // No save left a file of its own behind in either folder.
    void checkNoLeftovers() {
        for (const std::string& folder : {playFolder(), otherFolder()}) {
            for (const QString& entry : entriesOf(folder)) {
                // Matches names that go on after ".dat", as the new table of an unfinished save
                // does in "vexle.dat.Ab12Cd". Both folders are searched because a save through a
                // link may work beside the link's target.
                QVERIFY2(!entry.contains(".dat."), qPrintable(entry));
            }
        }
    }
    // The two folders are siblings, which the relative targets such as "../other/shared.dat"
    // depend on.
    std::string playFolder() const { return folder_->path().toStdString() + "/play"; }
    std::string otherFolder() const { return folder_->path().toStdString() + "/other"; }

    std::unique_ptr<QTemporaryDir> folder_;
    // Lies directly in the temporary folder and not in play, so the simple tests need no
    // makeFolders.
    std::string path_;
};

// Runs the tests without creating an application object. The include after it brings in the code
// moc generates for Q_OBJECT, which is needed here because the class is declared in a source file
// and not in a header.
QTEST_APPLESS_MAIN(ScoreFileTest)
#include "test_scorefile.moc"
