// SPDX-License-Identifier: MIT
// The top ten's records: bytes to table and back, each field's text, loads and saves via the store.
#include "scores/scorefile.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "common/numbers.h"
#include "scores/codepage.h"

namespace vexle {
namespace {

std::string twoDigits(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

// Checks each field by itself, so 31 February passes. The year's bounds keep it to four digits,
// which holds the later parts of the text in place.
bool isOnCalendar(const ClockTime& clock) {
    return clock.year >= 1 && clock.year <= 9999 && clock.month >= 1 && clock.month <= 12 &&
           clock.day >= 1 && clock.day <= 31 && clock.hour >= 0 && clock.hour <= 23 &&
           clock.minute >= 0 && clock.minute <= 59;
}

// Empty text counts as blank too.
bool isBlank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

// A number of exactly the text's digits, nothing else.
std::optional<int> digitsValue(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars takes a minus sign, so that is refused here; a plus, a leading blank, trailing
    // characters and overflow fail by its result. Leading zeros pass, which is why callers rebuild
    // the text and compare.
    if (text.empty() || text.front() == '-' || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Zeros, then the blank or minus sign of `numtext`, then the digits; the
// round trip through makeScoreText rules out every other spelling.
bool isScoreAsWritten(std::string_view text) {
    // In "000 120" the sign is the blank at position 3 and the digits are 120. A sign at the very
    // end leaves empty digits, which digitsValue refuses.
    const std::size_t signAt = text.find_first_not_of('0');
    if (signAt == std::string_view::npos || (text[signAt] != ' ' && text[signAt] != '-')) {
        return false;
    }
    const auto digits = digitsValue(text.substr(signAt + 1));
    if (!digits) {
        return false;
    }
    const int score = text[signAt] == '-' ? -*digits : *digits;
    // The comparison catches spellings with the right value but the wrong form, such as zeros
    // after the sign.
    return score >= lowestScore && score <= highestScore && makeScoreText(score) == text;
}

// The date and the minutes sit where makeWhenText puts them; the hour is
// whichever of the day's makes the very text, letter and all.
bool isWhenAsWritten(std::string_view text) {
    if (text == unknownWhenText) {
        return true;
    }
    // Expects a text of full field width; substr throws if it ends before position 8.
    const auto year = digitsValue(text.substr(0, 4));
    const auto month = digitsValue(text.substr(5, 2));
    const auto day = digitsValue(text.substr(8, 2));
    // Searched for, because a two-digit hour pushes the colon one place to the right.
    const std::size_t colon = text.find(':');
    if (!year || !month || !day || colon == std::string_view::npos) {
        return false;
    }
    const auto minute = digitsValue(text.substr(colon + 1, 2));
    if (!minute) {
        return false;
    }
    // Trying every hour avoids parsing a letter that may have been cut off: 10 and 22 then give
    // the same text, and either match will do. An impossible month or day makes unknownWhenText,
    // which can't match here.
    for (int hour = 0; hour < 24; ++hour) {
        if (makeWhenText({*year, *month, *day, hour, *minute}) == text) {
            return true;
        }
    }
    return false;
}

// Any storable bytes make a name; the score and the date and time must be as
// the game makes them, and a free slot is blank throughout.
std::optional<StoreProblem> recordFault(std::string_view rec) {
    const std::string_view score = rec.substr(0, scoreTextWidth);
    const std::string_view when = rec.substr(scoreTextWidth, whenTextWidth);
    // The score alone decides whether the slot is free; a name or time left beside a blank score
    // is then a fault.
    if (isBlank(score)) {
        return isBlank(rec) ? std::nullopt : std::optional(StoreProblem::blankNotAsWritten);
    }
    if (!isScoreAsWritten(score)) {
        return StoreProblem::scoreNotAsWritten;
    }
    if (!isWhenAsWritten(when)) {
        return StoreProblem::whenNotAsWritten;
    }
    return std::nullopt;
}

}  // namespace

// Cuts the record into score, time and name without judging them; tableFault does the judging. The
// resize also drops bytes beyond fileLength, so each view below stays inside the buffer.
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

// The player is told the limit in words (storetexts.cpp).
static_assert(fileLength == 450);

// Checks run from the whole to the parts: length, whole records, single bytes, then each record's
// fields. A stray byte in the last record is thus reported before a bad score in the first. Empty
// input passes, as does any shorter run of whole records.
StoreError tableFault(std::string_view bytes) {
    if (bytes.size() > fileLength) {
        return failure(StoreProblem::tableTooLong);
    }
    if (bytes.size() % recordLength != 0) {
        return failure(StoreProblem::recordCutShort);
    }
    const auto stray = std::find_if_not(bytes.begin(), bytes.end(), storableByte);
    if (stray != bytes.end()) {
        StoreFailure fault = failure(StoreProblem::strayByte);
        // Records are counted from 1: an offset within the first record divides to 0 and becomes
        // 1.
        fault.record = static_cast<std::size_t>(stray - bytes.begin()) / recordLength + 1;
        // Through unsigned char, so that a byte of 0x80 or more isn't reported as a negative
        // number.
        fault.byte = static_cast<unsigned char>(*stray);
        return fault;
    }
    for (std::size_t start = 0; start < bytes.size(); start += recordLength) {
        if (const auto problem = recordFault(bytes.substr(start, recordLength))) {
            StoreFailure fault = failure(*problem);
            fault.record = start / recordLength + 1;
            return fault;
        }
    }
    return std::nullopt;
}

// Goes by the score field alone, the same mark of a free slot that recordFault uses.
int storedScores(const ScoreTable& table) {
    return static_cast<int>(std::count_if(table.begin(), table.end(),
                                          [](const ScoreSlot& slot) { return !isBlank(slot.score); }));
}

// Writes the fields in the order tableFromBytes reads them, each forced to its width, so a short
// or overlong field can't shift what follows.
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

// Width counts bytes, so names must already be in Windows-1252; a cut through UTF-8 could split a
// character. "AB" at width 4 gets two blanks after it.
std::string fixedWidth(std::string_view text, std::size_t width) {
    std::string fixed(text.substr(0, width));
    fixed.resize(width, ' ');
    return fixed;
}

std::string makeScoreText(int score) {
    std::string text = numtext(score);
    if (text.size() < scoreTextWidth) {
        // The zeros go in front of the sign or blank that numtext supplies: " 120" with three
        // places to fill becomes "000 120".
        text.insert(0, scoreTextWidth - text.size(), '0');
    }
    // Keeps the end of the text, so a number too long for the field loses its sign and leading
    // digits.
    return text.substr(text.size() - scoreTextWidth);
}

std::string makeWhenText(const ClockTime& clock) {
    if (!isOnCalendar(clock)) {
        return std::string(unknownWhenText);
    }
    const int hour = clock.hour;
    // Hour 0 is shown as 0 with A, 12 as 12 with P, and 21 as 9 with P.
    const char* letter = hour >= 12 && hour <= 23 ? "P" : "A";
    const int shownHour = hour > 12 ? hour - 12 : hour;
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", clock.year, clock.month, clock.day);
    // numtext brings its own leading blank, so two blanks separate date and hour.
    const std::string text =
        std::string(date) + " " + numtext(shownHour) + ":" + twoDigits(clock.minute) + letter;
    // A two-digit hour makes 18 characters, so the letter is cut off.
    return fixedWidth(text, whenTextWidth);
}

std::string makeWhoText(std::string_view nameUtf8) {
    // Converted before it is cut, so the width counts characters and not UTF-8 bytes.
    return fixedWidth(toWindows1252(nameUtf8), whoTextWidth);
}

// The clamp holds a stored number outside the game's range to the nearest limit.
double slotValue(const ScoreSlot& slot) {
    return std::clamp(textnum(slot.score), double{lowestScore}, double{highestScore});
}

std::string displayValue(const ScoreSlot& slot) {
    return std::to_string(roundeven(slotValue(slot)));
}

ScoreFile::ScoreFile(std::shared_ptr<const TableStore> store) : store_(std::move(store)) {}

// A table comes back even when the read fails, all blank if no bytes arrived, so the caller has to
// look at the error to tell that from an empty top ten.
LoadedTable ScoreFile::load() const {
    std::string bytes;
    auto error = store_->read(fileLength, bytes);
    return {tableFromBytes(std::move(bytes)), std::move(error)};
}

// Replaces the stored table without reading it first, so changes saved by others since the load
// are lost; update keeps them.
StoreError ScoreFile::save(const ScoreTable& table) const {
    const std::string bytes = bytesFromTable(table);
    return store_->withLock([&bytes](LockedTable& stored) { return stored.replace(bytes); });
}

// Reads, edits and replaces under a single lock, so no other holder of the lock can write in
// between. The edit runs while the lock is held and should be short.
StoreError ScoreFile::update(const std::function<bool(ScoreTable&)>& edit) const {
    return store_->withLock([&edit](LockedTable& stored) -> StoreError {
        std::string bytes;
        // Leaving before the edit keeps a table that couldn't be read from being overwritten with
        // blanks.
        if (auto error = stored.read(fileLength, bytes)) {
            return error;
        }
        ScoreTable table = tableFromBytes(std::move(bytes));
        // An edit that returns false leaves the stored table as it was, and this counts as
        // success.
        if (!edit(table)) {
            return std::nullopt;
        }
        return stored.replace(bytesFromTable(table));
    });
}

StoreError ScoreFile::clear() const { return store_->clear(); }

}  // namespace vexle
