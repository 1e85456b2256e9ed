// SPDX-License-Identifier: MIT
// Why the top ten could not be read, stored or cleared. The store says what
// happened and keeps the system's error number; the sentence the player reads
// is worded in one place (services/storetexts.h).
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace vexle {

enum class StoreProblem {
    systemError,       // a system call failed with `systemError`
    notPlainFile,      // a folder, a FIFO or a device where the table belongs
    readOnly,          // the table has no write permission
    lockedByAnother,   // another game held the lock past our patience
    noLongerRanked,    // the table changed while the name was typed
    refusedByBrowser,  // the page's store refused, in the browser's words
    // A table brought in from elsewhere that the game could not have written:
    tableTooLong,      // more than ten records
    recordCutShort,    // the last record is not whole
    strayByte,         // `byte` in record `record` (from 1), which no slot holds
    scoreNotAsWritten, // record `record`'s score text is not one the game makes
    whenNotAsWritten,  // nor its date and time
    blankNotAsWritten, // it has no score, yet is not blank as a free slot is
};

struct StoreFailure {
    StoreProblem problem = StoreProblem::systemError;
    int systemError = 0;
    std::string browserReason;
    std::size_t record = 0;
    unsigned char byte = 0;
    friend bool operator==(const StoreFailure&, const StoreFailure&) = default;
};

// Nothing when the store did what was asked.
using StoreError = std::optional<StoreFailure>;

inline StoreFailure failure(StoreProblem problem) {
    StoreFailure made;
    made.problem = problem;
    return made;
}
inline StoreFailure systemFailure(int code) {
    StoreFailure made = failure(StoreProblem::systemError);
    made.systemError = code;
    return made;
}

}  // namespace vexle
