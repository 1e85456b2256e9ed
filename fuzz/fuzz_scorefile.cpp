// SPDX-License-Identifier: MIT
// Any bytes at all as the contents of vexle.dat: loading must never fail on a
// plain file, must hand back well-formed slots, and what it loads must save and
// load back unchanged.

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "desktop/tablefile.h"
#include "scores/scorefile.h"

using namespace vexle;

namespace {

// Ends in a trap rather than an exit code, so the fuzzer sees a crash and keeps the input that
// caused it.
[[noreturn]] void fail(const char* why) {
    std::fprintf(stderr, "score file check failed: %s\n", why);
    __builtin_trap();
}

void require(bool holds, const char* why) {
    if (!holds) {
        fail(why);
    }
}

// The run's own TMPDIR if it has one, else tmpfs, where every save's fsync costs nothing.
std::string makeFolder() {
    const char* base = std::getenv("TMPDIR");
    if (base == nullptr || *base == '\0') {
        base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    }
    // mkdtemp overwrites the six X's in place with a unique suffix, so it needs this writable
    // string, which then holds the real name.
    std::string folder = std::string(base) + "/vexle-fuzz-XXXXXX";
    require(mkdtemp(folder.data()) != nullptr, "cannot make a temporary folder");
    return folder;
}

// The folder must be declared before the path, which is built from it. The destructor removes the
// file first because rmdir takes only an empty folder; a failed check traps and skips both.
struct Workspace {
    std::string folder = makeFolder();
    std::string path = folder + "/vexle.dat";
    ~Workspace() {
        std::remove(path.c_str());
        rmdir(folder.c_str());
    }
};

// Made on the first call and shared by all later inputs, so one folder serves the whole run.
const Workspace& workspace() {
    static const Workspace instance;
    return instance;
}

void writeFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushed before the test, since a failed write may surface only when the buffer is emptied.
    require(static_cast<bool>(out.flush()), "cannot write the input file");
}

// The texts are joined in the order they have in the file, which lets checkLoaded compare the
// result with raw bytes.
std::string recordOf(const ScoreSlot& slot) { return slot.score + slot.when + slot.who; }

void checkSlot(const ScoreSlot& slot) {
    require(slot.score.size() == scoreTextWidth, "score text width");
    require(slot.when.size() == whenTextWidth, "when text width");
    require(slot.who.size() == whoTextWidth, "who text width");

    const double value = slotValue(slot);
    require(std::isfinite(value) && value >= -32768 && value <= 32767, "slot value out of range");

    const std::string shown = displayValue(slot);
    long parsed = 0;
    const auto [end, error] = std::from_chars(shown.data(), shown.data() + shown.size(), parsed);
    // from_chars takes no leading blank and stops at the first non-digit, so "-5" passes while "
    // 5" and "5 " fail.
    require(error == std::errc{} && end == shown.data() + shown.size(),
            "display value is no integer");
    require(parsed >= -32768 && parsed <= 32767, "display value out of range");
}

void checkLoaded(const LoadedTable& loaded, std::string_view bytes) {
    require(!loaded.error, "a plain file failed to load");
    for (const ScoreSlot& slot : loaded.table) {
        checkSlot(slot);
    }
    // A file of two and a half records gives 2 here and 3 for `touched`: slots 0 and 1 must match
    // the bytes, slot 2 gets only checkSlot, and the rest must be free. Bytes past the last slot
    // are not compared.
    const std::size_t wholeRecords = std::min(slotCount, bytes.size() / recordLength);
    for (std::size_t n = 0; n < wholeRecords; ++n) {
        require(recordOf(loaded.table[n]) == bytes.substr(n * recordLength, recordLength),
                "a whole record did not read back byte for byte");
    }
    // Slots wholly past the end of a short file are free.
    const std::size_t touched =
        (std::min(bytes.size(), fileLength) + recordLength - 1) / recordLength;
    for (std::size_t n = touched; n < slotCount; ++n) {
        require(slotValue(loaded.table[n]) == 0, "a slot past the end of the file is taken");
    }
}

}  // namespace

// Each input replaces the table that the one before it saved.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const ScoreFile file = fileScores(workspace().path);
    writeFile(file.path(), bytes);

    const LoadedTable loaded = file.load();
    checkLoaded(loaded, bytes);

    require(!file.save(loaded.table), "saving a loaded table failed");
    struct stat saved {};
    require(stat(file.path().c_str(), &saved) == 0 && S_ISREG(saved.st_mode), "saved file is gone");
    // The size is the same whether the input was shorter or longer than a full table.
    require(saved.st_size == static_cast<off_t>(fileLength), "saved file is not 450 bytes");

    const LoadedTable reloaded = file.load();
    require(!reloaded.error, "the saved file failed to load");
    // Compared with the first load, not the input, whose cut or surplus bytes need not survive.
    require(reloaded.table == loaded.table, "the saved table loads back different");
    return 0;
}
