// SPDX-License-Identifier: MIT
#include "web/webstore.h"

#include <emscripten.h>

#include <cstdlib>

#include "scores/codepage.h"
#include "scores/scorefile.h"

namespace vexle {
namespace {

// Each returns null when it worked, else the player's reason (to be freed).
// The bytes travel as a string of characters 0 to 255, one a byte.
EM_JS(char*, storeRead, (int limit, char* bytes, int* length), {
    try {
        const stored = Vexle.store.read().slice(0, limit);
        for (let i = 0; i < stored.length; ++i) {
            const code = stored.charCodeAt(i);
            HEAPU8[bytes + i] = code > 0xff ? 0x3f : code;
        }
        HEAP32[length >> 2] = stored.length;
        return 0;
    } catch (error) {
        HEAP32[length >> 2] = 0;
        return stringToNewUTF8(error.message);
    }
});
// The first character of the stored table above 0xFF, and where, or 0.
EM_JS(int, storeNonByte, (int limit, int* at), {
    try {
        const stored = Vexle.store.read().slice(0, limit);
        const found = [...stored].findIndex((c) => c.codePointAt(0) > 0xff);
        if (found < 0) return 0;
        const before = [...stored].slice(0, found).join("").length;
        HEAP32[at >> 2] = before;
        return stored.codePointAt(before);
    } catch (error) {
        return 0;
    }
});
EM_JS(char*, storeWrite, (const char* bytes, int length), {
    try {
        Vexle.store.write(String.fromCharCode(...HEAPU8.subarray(bytes, bytes + length)));
        return 0;
    } catch (error) {
        return stringToNewUTF8(error.message);
    }
});
EM_JS(char*, storeRemove, (), {
    try {
        Vexle.store.remove();
        return 0;
    } catch (error) {
        return stringToNewUTF8(error.message);
    }
});

// The table's Web Lock, held across read, rank and write as the desktop holds
// its folder lock, so games ending in two tabs at once never store over each
// other. The game waits (Asyncify) until the lock is granted or given up.
EM_ASYNC_JS(bool, storeLock, (), { return await Vexle.store.lock(); });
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
