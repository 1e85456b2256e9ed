// Where the top ten's bytes are kept: the desktop's file "vexle.dat", or the
// browser's store for the page. The record code reads and replaces the table
// through it and never asks which one it is.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace vexle {

// The table while its store is locked against every other game saving it.
class LockedTable {
public:
    virtual ~LockedTable() = default;
    // Up to `limit` bytes of the table as stored; none stored reads as none.
    virtual std::optional<std::string> read(std::size_t limit, std::string& bytes) = 0;
    // Replaces the stored table whole; on failure the old one stays as it was.
    virtual std::optional<std::string> replace(const std::string& bytes) = 0;
};

// Each call gives the reason it failed, worded for the player, or nothing.
class TableStore {
public:
    using LockedWork = std::function<std::optional<std::string>(LockedTable&)>;

    virtual ~TableStore() = default;
    // The table's name in messages: "vexle.dat".
    virtual const std::string& name() const = 0;
    // Reads without the lock, for looking only.
    virtual std::optional<std::string> read(std::size_t limit, std::string& bytes) const = 0;
    virtual std::optional<std::string> withLock(const LockedWork& work) const = 0;
    // Removes the table; with none there is nothing to do.
    virtual std::optional<std::string> clear() const = 0;
};

}  // namespace vexle
