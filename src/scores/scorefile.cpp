#include "scores/scorefile.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "common/numbers.h"
#include "scores/codepage.h"
#include "scores/tablefile.h"

namespace vexle {
namespace {

std::string twoDigits(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

bool isOnCalendar(const ClockTime& clock) {
    return clock.year >= 1 && clock.year <= 9999 && clock.month >= 1 && clock.month <= 12 &&
           clock.day >= 1 && clock.day <= 31 && clock.hour >= 0 && clock.hour <= 23 &&
           clock.minute >= 0 && clock.minute <= 59;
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

LoadedTable loadFrom(const std::string& path) {
    std::string bytes;
    auto error = readPlainFile(path, fileLength, bytes);
    return {tableFromBytes(bytes), std::move(error)};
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
    if (!isOnCalendar(clock)) {
        return std::string(unknownWhenText);
    }
    const int hour = clock.hour;
    const char* letter = hour >= 12 && hour <= 23 ? "P" : "A";
    const int shownHour = hour > 12 ? hour - 12 : hour;
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", clock.year, clock.month, clock.day);
    const std::string text =
        std::string(date) + " " + numtext(shownHour) + ":" + twoDigits(clock.minute) + letter;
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
    const Target target = followLinks(path_);
    if (target.error) {
        return {ScoreTable{}, target.error};
    }
    return loadFrom(target.path);
}

std::optional<std::string> ScoreFile::save(const ScoreTable& table) const {
    const std::string bytes = bytesFromTable(table);
    return withFolderLocked(path_,
                            [&bytes](const std::string& path) { return writeWhole(path, bytes); });
}

std::optional<std::string> ScoreFile::update(const std::function<bool(ScoreTable&)>& edit) const {
    return withFolderLocked(path_, [&edit](const std::string& path) -> std::optional<std::string> {
        LoadedTable loaded = loadFrom(path);
        if (loaded.error) {
            return loaded.error;
        }
        if (!edit(loaded.table)) {
            return std::nullopt;
        }
        return writeWhole(path, bytesFromTable(loaded.table));
    });
}

std::optional<std::string> ScoreFile::clear() const {
    if (::unlink(path_.c_str()) != 0 && errno != ENOENT) {
        return reasonFromErrno();
    }
    return std::nullopt;
}

}  // namespace vexle
