// SPDX-License-Identifier: MIT
// The top ten in the browser: the same 450 bytes as "vexle.dat", kept in the
// site's localStorage, one character a byte.
#pragma once

#include <string>
#include <string_view>

#include "scores/tablestore.h"

namespace vexle {

class WebStore : public TableStore {
public:
    const std::string& name() const override { return name_; }
    // A character no byte holds (one put there by hand) reads as '?'.
    StoreError read(std::size_t limit, std::string& bytes) const override;
    // Under the site's Web Lock for the table, where the browser has Web
    // Locks; the store is written whole in one call, so a reader without the
    // lock sees the old table or the new one. A lock another tab keeps past
    // a few seconds is given up.
    StoreError withLock(const LockedWork& work) const override;
    // Under the lock, as a save is.
    StoreError clear() const override;
    // Why the stored table is not one the game wrote, or nothing.
    StoreError fault() const;

private:
    std::string name_ = "vexle.dat";
};

// The bytes with each one a record cannot hold made one it can, of the same
// meaning to the score: a tab or line end a blank (a score's number skips
// both), any other '?'.
std::string storableBytes(std::string_view bytes);

}  // namespace vexle
