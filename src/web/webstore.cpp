// SPDX-License-Identifier: MIT
#include "web/webstore.h"

#include <emscripten.h>

#include <cstdlib>

namespace vexle {
namespace {

// Each returns null when it worked, else the browser's reason (to be freed).
// The bytes travel as a string of characters 0 to 255, one a byte.
EM_JS(char*, storeRead, (int limit, char* bytes, int* length), {
    try {
        const stored = Vexle.store.read().slice(0, limit);
        for (let i = 0; i < stored.length; ++i) {
            HEAPU8[bytes + i] = stored.charCodeAt(i) & 0xff;
        }
        HEAP32[length >> 2] = stored.length;
        return 0;
    } catch (error) {
        HEAP32[length >> 2] = 0;
        return stringToNewUTF8(Vexle.reason(error));
    }
});
EM_JS(char*, storeWrite, (const char* bytes, int length), {
    try {
        Vexle.store.write(String.fromCharCode(...HEAPU8.subarray(bytes, bytes + length)));
        return 0;
    } catch (error) {
        return stringToNewUTF8(Vexle.reason(error));
    }
});
EM_JS(char*, storeRemove, (), {
    try {
        Vexle.store.remove();
        return 0;
    } catch (error) {
        return stringToNewUTF8(Vexle.reason(error));
    }
});

// The table's Web Lock, held across read, rank and write as the desktop holds
// its folder lock, so games ending in two tabs at once never store over each
// other. The game waits (Asyncify) until the lock is granted.
EM_ASYNC_JS(void, storeLock, (), { await Vexle.store.lock(); });
EM_JS(void, storeUnlock, (), { Vexle.store.unlock(); });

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
        return reasonFrom(storeWrite(bytes.data(), static_cast<int>(bytes.size())));
    }

private:
    const WebStore& store_;
};

}  // namespace

StoreError WebStore::read(std::size_t limit, std::string& bytes) const {
    bytes.assign(limit, ' ');
    int length = 0;
    auto error = reasonFrom(storeRead(static_cast<int>(limit), bytes.data(), &length));
    bytes.resize(static_cast<std::size_t>(length));
    return error;
}

StoreError WebStore::withLock(const LockedWork& work) const {
    storeLock();
    LockedStore stored(*this);
    auto error = work(stored);
    storeUnlock();
    return error;
}

StoreError WebStore::clear() const { return reasonFrom(storeRemove()); }

}  // namespace vexle
