// SPDX-License-Identifier: MIT
// The file beneath the top ten, handled so that nothing blocks and nothing is
// lost: symbolic links followed by hand, anything but a plain file refused
// without opening it, saves locked against other games on the file's folder,
// and a new table put in place whole. It knows bytes, not records.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "scores/scorefile.h"
#include "scores/tablestore.h"

namespace vexle {

// Where the file really lives: the path with its symbolic links followed, a
// relative link taken from the link's own folder. That file need not exist.
struct Target {
    std::string path;
    StoreError error;
};
Target followLinks(std::string path);

// Up to `limit` bytes from the start of a plain file, made empty when there is
// none; anything else is refused unopened, so a FIFO or a device never blocks.
StoreError readPlainFile(const std::string& path, std::size_t limit,
                                         std::string& bytes);

// Runs the work on the file's real path with its folder locked against every
// other save of the game, once the leftovers of killed saves are gone.
using LockedWork = std::function<StoreError(const std::string& realPath)>;
StoreError withFolderLocked(const std::string& path, const LockedWork& work);

// Replaces the file whole: a new file renamed over it, or, only where the
// folder takes no new file, the bytes written in place. A read-only file is
// refused. Call it with the folder locked.
StoreError writeWhole(const std::string& path, const std::string& bytes);

// The desktop's table: the file at the path, a symbolic link followed to the
// table it leads to, which is read and written in its own folder while the
// link stays. Anything but a plain file is refused without waiting on it.
class FileStore : public TableStore {
public:
    explicit FileStore(std::string path) : path_(std::move(path)) {}

    const std::string& name() const override { return path_; }
    // Creates an empty file when there is none.
    StoreError read(std::size_t limit, std::string& bytes) const override;
    StoreError withLock(const LockedWork& work) const override;
    // Removes the file; a table reached through a symbolic link is emptied
    // instead, so the link and every folder sharing it keep the one table.
    StoreError clear() const override;

private:
    std::string path_;
};

// The top ten in the file at the path, named relative to the working directory.
ScoreFile fileScores(std::string path);

}  // namespace vexle
