// SPDX-License-Identifier: MIT
// The top ten on disk: "vexle.dat", ten records of 45 bytes back to back, no
// header and no line ends. The layout is fixed to the byte, so files written by
// every copy of the game read alike.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/clocktime.h"
#include "scores/tablestore.h"

namespace vexle {

inline constexpr std::size_t scoreTextWidth = 8;
inline constexpr std::size_t whenTextWidth = 17;
inline constexpr std::size_t whoTextWidth = 20;
inline constexpr std::size_t recordLength = scoreTextWidth + whenTextWidth + whoTextWidth;
inline constexpr std::size_t slotCount = 10;
inline constexpr std::size_t fileLength = recordLength * slotCount;

// One entry's three texts, as stored: Windows-1252 bytes, each exactly its width.
struct ScoreSlot {
    std::string score = std::string(scoreTextWidth, ' ');
    std::string when = std::string(whenTextWidth, ' ');
    std::string who = std::string(whoTextWidth, ' ');
    friend bool operator==(const ScoreSlot&, const ScoreSlot&) = default;
};

// Slots 1 to 10 at indexes 0 to 9, best first.
using ScoreTable = std::array<ScoreSlot, slotCount>;

// Blank-filled on the right and cut at the width.
std::string fixedWidth(std::string_view text, std::size_t width);

std::string makeScoreText(int score);  // 12 gives '00000 12'
// A clock off the calendar (one the C library could not convert, a year past
// 9999) gives `unknownWhenText`: no digit in it, so it never reads as a date.
std::string makeWhenText(const ClockTime& clock);
inline constexpr std::string_view unknownWhenText = "?\?\?\?-?\?-?\?  ?\?:?\?";  // no trigraphs
std::string makeWhoText(std::string_view nameUtf8);

// The slot's score as a number; a slot of value 0 is free. Clamped to what a
// 16-bit score can hold.
double slotValue(const ScoreSlot& slot);
// The score as the top-ten window shows it: '12', '0'.
std::string displayValue(const ScoreSlot& slot);

struct LoadedTable {
    ScoreTable table;
    StoreError error;  // why the file could not be read, if so
};

// The table in its store: on the desktop the file "vexle.dat" (see
// desktop/tablefile.h), in the browser the page's own store.
class ScoreFile {
public:
    explicit ScoreFile(std::shared_ptr<const TableStore> store);

    // Never fails the game: what cannot be read reads as free slots. Creates an
    // empty file when there is none.
    LoadedTable load() const;
    // Replaces the file whole with exactly ten records; on failure the old file
    // is left as it was and the reason is returned. A read-only file is not
    // written.
    StoreError save(const ScoreTable& table) const;
    // Loads the table afresh, lets `edit` change it, and saves it if `edit`
    // returns true, all under one lock, so games saving at the same time never
    // save over each other. A table that cannot be read is not saved over.
    StoreError update(const std::function<bool(ScoreTable&)>& edit) const;
    // Deletes the file; with no file there is nothing to do.
    StoreError clear() const;

    const std::string& path() const { return store_->name(); }

private:
    std::shared_ptr<const TableStore> store_;
};

// The table's bytes as stored, and back: a short table's missing bytes read
// as blanks.
ScoreTable tableFromBytes(std::string bytes);
std::string bytesFromTable(const ScoreTable& table);

// Why bytes are not a top ten as the game writes one (ten records at most,
// each whole, only bytes a slot's texts can hold, each score and date and
// time as the game makes them, a free slot all blank), or nothing. A table
// brought in from elsewhere (the page's import) must pass before it replaces
// the stored one; the game's own reads take a file as they find it.
StoreError tableFault(std::string_view bytes);

// How many slots hold a score, of 0 or any other: all but the blank ones.
int storedScores(const ScoreTable& table);

}  // namespace vexle
