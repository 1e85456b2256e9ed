#include "scores/scorefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "common/numbers.h"
#include "scores/codepage.h"

namespace vexle {
namespace {

std::string twoDigits(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

std::string reasonFromErrno() { return std::strerror(errno); }

// Reads as much of the file as the table can use; fewer bytes for a short file.
std::optional<std::string> readHead(int fd, std::string& bytes) {
    bytes.assign(fileLength, ' ');
    std::size_t got = 0;
    while (got < fileLength) {
        const ssize_t n = ::read(fd, bytes.data() + got, fileLength - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            bytes.resize(got);
            return reasonFromErrno();
        }
        if (n == 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return std::nullopt;
}

ScoreTable tableFromBytes(std::string bytes) {
    bytes.resize(fileLength, ' ');  // a short file's missing bytes read as blanks
    ScoreTable table;
    for (std::size_t n = 0; n < slotCount; ++n) {
        const std::string_view rec(bytes.data() + n * recordLength, recordLength);
        table[n].score = rec.substr(0, scoreTextWidth);
        table[n].when = rec.substr(scoreTextWidth, whenTextWidth);
        table[n].who = rec.substr(scoreTextWidth + whenTextWidth, whoTextWidth);
    }
    return table;
}

std::string bytesFromTable(const ScoreTable& table) {
    std::string bytes;
    bytes.reserve(fileLength);
    for (const ScoreSlot& slot : table) {
        bytes += fixedWidth(slot.score, scoreTextWidth);
        bytes += fixedWidth(slot.when, whenTextWidth);
        bytes += fixedWidth(slot.who, whoTextWidth);
    }
    return bytes;
}

bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

// The new table goes into a fresh file beside the old one and is renamed over
// it, so a crash in the middle leaves either the old table or the new one.
std::optional<std::string> replaceFile(const std::string& path, const std::string& bytes) {
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        return reasonFromErrno();
    }
    struct stat old {};
    const mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    const bool written = ::fchmod(fd, mode) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
    const int writeErrno = errno;
    if (::close(fd) != 0 || !written) {
        const int reason = written ? errno : writeErrno;
        ::unlink(temporary.c_str());
        return std::string(std::strerror(reason ? reason : EIO));
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const std::string reason = reasonFromErrno();
        ::unlink(temporary.c_str());
        return reason;
    }
    const int folder = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return std::nullopt;
}

}  // namespace

std::string fixedWidth(std::string_view text, std::size_t width) {
    std::string fixed(text.substr(0, width));
    fixed.resize(width, ' ');
    return fixed;
}

std::string makeScoreText(int score) {
    std::string text = numtext(score);
    if (text.size() < scoreTextWidth) {
        text.insert(0, scoreTextWidth - text.size(), '0');
    }
    return text.substr(text.size() - scoreTextWidth);
}

std::string makeWhenText(const ClockTime& clock) {
    const int hour = clock.hour;
    const char* letter = hour >= 12 && hour <= 23 ? "P" : "A";
    const int shownHour = hour > 12 ? hour - 12 : hour;
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", clock.year % 10000, clock.month % 100,
                  clock.day % 100);
    const std::string text =
        std::string(date) + " " + numtext(shownHour) + ":" + twoDigits(clock.minute % 100) + letter;
    // A two-digit hour makes 18 characters, so the letter is cut off.
    return fixedWidth(text, whenTextWidth);
}

std::string makeWhoText(std::string_view nameUtf8) {
    return fixedWidth(toWindows1252(nameUtf8), whoTextWidth);
}

double slotValue(const ScoreSlot& slot) {
    return std::clamp(textnum(slot.score), double{lowestScore}, double{highestScore});
}

std::string displayValue(const ScoreSlot& slot) {
    return std::to_string(roundeven(slotValue(slot)));
}

ScoreFile::ScoreFile(std::string path) : path_(std::move(path)) {}

LoadedTable ScoreFile::load() const {
    int fd = ::open(path_.c_str(), O_RDONLY);
    if (fd < 0 && errno == ENOENT) {
        fd = ::open(path_.c_str(), O_RDONLY | O_CREAT, 0644);
    }
    if (fd < 0) {
        return {ScoreTable{}, reasonFromErrno()};
    }
    std::string bytes;
    const auto error = readHead(fd, bytes);
    ::close(fd);
    return {tableFromBytes(bytes), error};
}

std::optional<std::string> ScoreFile::save(const ScoreTable& table) const {
    struct stat existing {};
    if (::stat(path_.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
        return std::string("it is not a plain file");
    }
    return replaceFile(path_, bytesFromTable(table));
}

std::optional<std::string> ScoreFile::clear() const {
    if (::unlink(path_.c_str()) != 0 && errno != ENOENT) {
        return reasonFromErrno();
    }
    return std::nullopt;
}

}  // namespace vexle
