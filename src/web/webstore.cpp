// SPDX-License-Identifier: MIT
// The top ten in the browser's store, locked across tabs, one character a byte.
#include "web/webstore.h"

#include <cstdlib>

#include "scores/codepage.h"
#include "scores/scorefile.h"
#include "web/pagecontract.h"

namespace vexle {
namespace {

StoreError reasonFrom(char* failure) {
    if (failure == nullptr) {
        return std::nullopt;
    }
    StoreFailure refused = vexle::failure(StoreProblem::refusedByBrowser);
    refused.browserReason = failure;
    std::free(failure);
    return refused;
}

class LockedStore : public LockedTable {
public:
    explicit LockedStore(const WebStore& store) : store_(store) {}
    StoreError read(std::size_t limit, std::string& bytes) override {
        return store_.read(limit, bytes);
    }
    StoreError replace(const std::string& bytes) override {
        const std::string storable = storableBytes(bytes);
        return reasonFrom(storeWrite(storable.data(), static_cast<int>(storable.size())));
    }

private:
    const WebStore& store_;
};

}  // namespace

std::string storableBytes(std::string_view bytes) {
    std::string storable(bytes);
    for (char& byte : storable) {
        if (!storableByte(byte)) {
            byte = byte == '\t' || byte == '\n' || byte == '\r' ? ' ' : '?';
        }
    }
    return storable;
}

StoreError WebStore::read(std::size_t limit, std::string& bytes) const {
    bytes.assign(limit, ' ');
    int length = 0;
    auto error = reasonFrom(storeRead(static_cast<int>(limit), bytes.data(), &length));
    bytes.resize(static_cast<std::size_t>(length));
    return error;
}

StoreError WebStore::withLock(const LockedWork& work) const {
    if (!storeLock()) {
        return failure(StoreProblem::lockedByAnother);
    }
    LockedStore stored(*this);
    auto error = work(stored);
    storeUnlock();
    return error;
}

StoreError WebStore::clear() const {
    return withLock([](LockedTable&) { return reasonFrom(storeRemove()); });
}

StoreError WebStore::fault() const {
    int at = 0;
    if (const int code = storeNonByte(static_cast<int>(fileLength) + 1, &at)) {
        StoreFailure stray = failure(StoreProblem::strayCharacter);
        stray.record = static_cast<std::size_t>(at) / recordLength + 1;
        stray.character = static_cast<char32_t>(code);
        return stray;
    }
    std::string bytes;
    if (read(fileLength + 1, bytes)) {
        return std::nullopt;  // unreadable: the top ten says so in place of its rows
    }
    return tableFault(bytes);
}

}  // namespace vexle
