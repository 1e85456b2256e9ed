// SPDX-License-Identifier: MIT
// Where the top ten's bytes are kept: the desktop's file "vexle.dat", or the
// browser's store for the page. The record code reads and replaces the table
// through it and never asks which one it is.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "common/storefailure.h"

namespace vexle {

// The table while its store is locked against every other game saving it.
class LockedTable {
public:
    virtual ~LockedTable() = default;
    // Up to `limit` bytes of the table as stored; none stored reads as none.
    virtual StoreError read(std::size_t limit, std::string& bytes) = 0;
    // Replaces the stored table whole; on failure the old one stays as it was.
    virtual StoreError replace(const std::string& bytes) = 0;
};

// Each call gives the reason it failed, or nothing.
class TableStore {
public:
    using LockedWork = std::function<StoreError(LockedTable&)>;

    virtual ~TableStore() = default;
    // The table's name in messages: "vexle.dat".
    virtual const std::string& name() const = 0;
    // Reads without the lock, for looking only.
    virtual StoreError read(std::size_t limit, std::string& bytes) const = 0;
    virtual StoreError withLock(const LockedWork& work) const = 0;
    // Removes the table; with none there is nothing to do.
    virtual StoreError clear() const = 0;
};

}  // namespace vexle
