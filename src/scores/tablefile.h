// The file beneath the top ten, handled so that nothing blocks and nothing is
// lost: symbolic links followed by hand, anything but a plain file refused
// without opening it, saves locked against other games on the file's folder,
// and a new table put in place whole. It knows bytes, not records.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "scores/tablestore.h"

namespace vexle {

// The reason a system call failed (the last one's, or the code's), as the
// system words it in English.
std::string reasonFromErrno();
std::string reasonFromError(int code);

// Where the file really lives: the path with its symbolic links followed, a
// relative link taken from the link's own folder. That file need not exist.
struct Target {
    std::string path;
    std::optional<std::string> error;
};
Target followLinks(std::string path);

// Up to `limit` bytes from the start of a plain file, made empty when there is
// none; anything else is refused unopened, so a FIFO or a device never blocks.
std::optional<std::string> readPlainFile(const std::string& path, std::size_t limit,
                                         std::string& bytes);

// Runs the work on the file's real path with its folder locked against every
// other save of the game, once the leftovers of killed saves are gone.
using LockedWork = std::function<std::optional<std::string>(const std::string& realPath)>;
std::optional<std::string> withFolderLocked(const std::string& path, const LockedWork& work);

// Replaces the file whole: a new file renamed over it, or, only where the
// folder takes no new file, the bytes written in place. A read-only file is
// refused. Call it with the folder locked.
std::optional<std::string> writeWhole(const std::string& path, const std::string& bytes);

// The desktop's table: the file at the path, a symbolic link followed to the
// table it leads to, which is read and written in its own folder while the
// link stays. Anything but a plain file is refused without waiting on it.
class FileStore : public TableStore {
public:
    explicit FileStore(std::string path) : path_(std::move(path)) {}

    const std::string& name() const override { return path_; }
    // Creates an empty file when there is none.
    std::optional<std::string> read(std::size_t limit, std::string& bytes) const override;
    std::optional<std::string> withLock(const LockedWork& work) const override;
    std::optional<std::string> clear() const override;

private:
    std::string path_;
};

}  // namespace vexle
