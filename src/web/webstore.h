// SPDX-License-Identifier: MIT
// The top ten in the browser: the same 450 bytes as "vexle.dat", kept in the
// site's localStorage, one character a byte.
#pragma once

#include <string>

#include "scores/tablestore.h"

namespace vexle {

class WebStore : public TableStore {
public:
    const std::string& name() const override { return name_; }
    StoreError read(std::size_t limit, std::string& bytes) const override;
    // Under the site's Web Lock for the table, where the browser has Web
    // Locks; the store is written whole in one call, so a reader without the
    // lock sees the old table or the new one.
    StoreError withLock(const LockedWork& work) const override;
    StoreError clear() const override;

private:
    std::string name_ = "vexle.dat";
};

}  // namespace vexle
