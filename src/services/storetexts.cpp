// SPDX-License-Identifier: MIT
// The player's sentences for every way the top ten's store can fail.
#include "services/storetexts.h"

#include <cstdio>
#include <cstring>

namespace vexle {
namespace {

// Turns an errno value into words, whatever locale the program has set. The two branches differ
// because glibc's strerror translates its text, while strerrordesc_np does not.
std::string systemReason(int code) {
#ifdef __GLIBC__
    const char* description = ::strerrordesc_np(code);
#else
    const char* description = std::strerror(code);  // the C library knows only English
#endif
    // strerrordesc_np gives null for a code it does not know, so 9999 reads as "error 9999".
    // Returning a std::string copies the text, so a later strerror call cannot change it.
    return description != nullptr ? description : "error " + std::to_string(code);
}

std::string strayByteReason(std::size_t record, unsigned char byte) {
    char hex[8];
    // The byte must stay unsigned: 0x81 as a negative char would widen to int and print as
    // 0xFFFFFF81. As it is, 10 gives "0x0A", four characters and the terminator, well within the
    // buffer.
    std::snprintf(hex, sizeof hex, "0x%02X", byte);
    return "record " + std::to_string(record) + " holds the byte " + hex +
           ", which no top ten holds";
}

// Adds the quotes, colon and full stop, so `start` has to end ready for a name and reasons carry
// no full stop: 'The top ten could not be read from "vexle.dat": it is read-only.'
std::string sentence(const std::string& start, const std::string& tableName,
                     const StoreFailure& failure) {
    return start + " \"" + tableName + "\": " + reasonText(failure) + ".";
}

}  // namespace

std::string reasonText(const StoreFailure& failure) {
    switch (failure.problem) {
    case StoreProblem::systemError:
        return systemReason(failure.systemError);
    case StoreProblem::notPlainFile:
        return "it is not a plain file";
    case StoreProblem::readOnly:
        return "it is read-only";
    case StoreProblem::lockedByAnother:
        return "another game kept it locked";
    case StoreProblem::noLongerRanked:
        return "it no longer makes the top 10";
    case StoreProblem::refusedByBrowser:
        return failure.browserReason;
    case StoreProblem::tableTooLong:
        // The 450 is plain text, so it has to be changed by hand if recordLength or slotCount in
        // scorefile.h changes.
        return "it is longer than the 450 bytes of ten records";
    case StoreProblem::recordCutShort:
        return "its last record is cut short";
    case StoreProblem::strayByte:
        // Record numbers are printed here and below just as the failure holds them, with nothing
        // added.
        return strayByteReason(failure.record, failure.byte);
    case StoreProblem::scoreNotAsWritten:
        return "the score of record " + std::to_string(failure.record) +
               " is not written as the game writes scores";
    case StoreProblem::whenNotAsWritten:
        return "the date and time of record " + std::to_string(failure.record) +
               " are not written as the game writes them";
    case StoreProblem::blankNotAsWritten:
        return "record " + std::to_string(failure.record) + " has no score but is not blank";
    }
    // Reached only when `problem` matches none of the cases above, since each of them returns.
    return "unknown failure";
}

std::string notStoredText(const std::string& tableName, const StoreFailure& failure) {
    return sentence("Your score could not be stored in", tableName, failure);
}

std::string notReadText(const std::string& tableName, const StoreFailure& failure) {
    return sentence("The top ten could not be read from", tableName, failure);
}

std::string notClearedText(const std::string& tableName, const StoreFailure& failure) {
    return sentence("The top ten could not be cleared from", tableName, failure);
}

}  // namespace vexle
