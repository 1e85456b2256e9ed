// SPDX-License-Identifier: MIT
// The top ten's file on disk: links followed, special files refused, saves locked and atomic.
#include "desktop/tablefile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <string_view>
#include <thread>
#include <vector>

#include "scores/scorefile.h"

namespace vexle {

namespace {

const StoreFailure notPlainFile = failure(StoreProblem::notPlainFile);

// A save holds the lock for milliseconds; one held longer belongs to a game
// that is stuck, and waiting on it would freeze this one.
constexpr auto lockPatience = std::chrono::seconds(3);
constexpr auto lockRetry = std::chrono::milliseconds(5);
constexpr int linkHops = 40;

class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    void reset(int fd) {
        Descriptor old(fd_);
        fd_ = fd;
    }

private:
    int fd_;
};

bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

std::string nameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// Another name in the folder of `path`.
std::string besideOf(const std::string& path, const std::string& name) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? name : path.substr(0, slash + 1) + name;
}

// Asks without opening: opening a FIFO or a device can wait for ever or act on it.
bool isOtherThanPlainFile(const std::string& path) {
    struct stat existing {};
    return ::stat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode);
}

// The table's folder, locked against every other save of the game, for as
// long as it lives. A folder that cannot be opened is not locked.
class FolderLock {
public:
    explicit FolderLock(const std::string& folder)
        : folder_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        const auto giveUp = std::chrono::steady_clock::now() + lockPatience;
        while (folder_.valid() && ::flock(folder_.get(), LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK && errno != EINTR) {
                return;  // no locks here: save unlocked, as before
            }
            if (std::chrono::steady_clock::now() >= giveUp) {
                error_ = failure(StoreProblem::lockedByAnother);
                return;
            }
            std::this_thread::sleep_for(lockRetry);
        }
        held_ = folder_.valid();
    }
    bool held() const { return held_; }
    const StoreError& error() const { return error_; }

private:
    Descriptor folder_;
    bool held_ = false;
    StoreError error_;
};

// "vexle.dat.Ab12Cd": the name every save gives its new table before renaming it.
bool isOwnTemporary(std::string_view entry, std::string_view table) {
    constexpr std::size_t suffix = 6;
    if (entry.size() != table.size() + 1 + suffix || !entry.starts_with(table) ||
        entry[table.size()] != '.') {
        return false;
    }
    return std::all_of(entry.end() - suffix, entry.end(),
                       [](unsigned char c) { return std::isalnum(c) != 0; });
}

// A save killed before its rename leaves its new table behind. Every save
// makes and renames its own under the folder lock, so with the lock held
// any such file is a leftover.
void removeStaleTemporaries(const std::string& path) {
    DIR* listing = ::opendir(folderOf(path).c_str());
    if (listing == nullptr) {
        return;
    }
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(listing)) {
        if (isOwnTemporary(entry->d_name, nameOf(path))) {
            stale.emplace_back(entry->d_name);
        }
    }
    ::closedir(listing);
    for (const std::string& name : stale) {
        const std::string leftover = besideOf(path, name);
        struct stat found {};
        if (::lstat(leftover.c_str(), &found) == 0 && S_ISREG(found.st_mode)) {
            ::unlink(leftover.c_str());
        }
    }
}

void syncFolder(const std::string& path) {
    const Descriptor folder(::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.valid()) {
        ::fsync(folder.get());
    }
}

// The new table goes into a fresh file beside the old one and is renamed over
// it, so a crash in the middle leaves either the old table or the new one.
StoreError replaceByRename(const std::string& path, int temporaryFd,
                                           const std::string& temporary, mode_t mode,
                                           const std::string& bytes) {
    const bool written = ::fchmod(temporaryFd, mode) == 0 && writeAll(temporaryFd, bytes) &&
                         ::fsync(temporaryFd) == 0;
    const int writeErrno = errno;
    if (::close(temporaryFd) != 0 || !written) {
        const int reason = written ? errno : writeErrno;
        ::unlink(temporary.c_str());
        return systemFailure(reason ? reason : EIO);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const StoreFailure reason = systemFailure(errno);
        ::unlink(temporary.c_str());
        return reason;
    }
    syncFolder(path);
    return std::nullopt;
}

// Gives a short file room for the whole table, on disk where the file system
// can, so that a full disk or a size limit fails here and not in mid-table.
bool makeRoom(int fd, off_t length) {
    if (::fallocate(fd, 0, 0, length) == 0) {
        return true;
    }
    return (errno == EOPNOTSUPP || errno == ENOSYS) && ::ftruncate(fd, length) == 0;
}

// Only for a file whose folder takes no new file: a crash in the middle can
// leave the table half written.
StoreError overwriteInPlace(int fd, const std::string& bytes) {
    struct stat before {};
    if (::fstat(fd, &before) != 0) {
        return systemFailure(errno);
    }
    const auto length = static_cast<off_t>(bytes.size());
    if (before.st_size < length && !makeRoom(fd, length)) {
        return systemFailure(errno);
    }
    if (!writeAll(fd, bytes)) {
        return systemFailure(errno ? errno : EIO);
    }
    if ((before.st_size > length && ::ftruncate(fd, length) != 0) || ::fsync(fd) != 0) {
        return systemFailure(errno);
    }
    return std::nullopt;
}

// Root may write any file, so a file with no write bit at all is taken as
// read-only for everyone.
StoreError openForWriting(const std::string& path, const struct stat& existing,
                                          Descriptor& file) {
    if ((existing.st_mode & 0222) == 0) {
        return failure(StoreProblem::readOnly);
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return systemFailure(errno);
    }
    file.reset(fd);
    return std::nullopt;
}

// Reads up to `limit` bytes from the start; fewer for a short file.
StoreError readHead(int fd, std::size_t limit, std::string& bytes) {
    bytes.assign(limit, ' ');
    std::size_t got = 0;
    while (got < limit) {
        const ssize_t n = ::read(fd, bytes.data() + got, limit - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            bytes.resize(got);
            return systemFailure(errno);
        }
        if (n == 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return std::nullopt;
}

}  // namespace

Target followLinks(std::string path) {
    for (int hop = 0; hop < linkHops; ++hop) {
        std::string target(PATH_MAX, '\0');
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n < 0) {
            if (errno == EINVAL || errno == ENOENT) {
                return {path, std::nullopt};  // no link (any more)
            }
            return {path, systemFailure(errno)};
        }
        if (static_cast<std::size_t>(n) >= target.size()) {
            return {path, systemFailure(ENAMETOOLONG)};
        }
        target.resize(static_cast<std::size_t>(n));
        path = target.starts_with('/') ? target : besideOf(path, target);
    }
    return {path, systemFailure(ELOOP)};
}

StoreError readPlainFile(const std::string& path, std::size_t limit,
                                         std::string& bytes) {
    bytes.clear();
    if (isOtherThanPlainFile(path)) {
        return notPlainFile;
    }
    constexpr int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int fd = ::open(path.c_str(), flags);
    if (fd < 0 && errno == ENOENT) {
        fd = ::open(path.c_str(), flags | O_CREAT, 0644);
    }
    const Descriptor file(fd);
    if (!file.valid()) {
        return systemFailure(errno);
    }
    struct stat opened {};
    if (::fstat(file.get(), &opened) != 0 || !S_ISREG(opened.st_mode)) {
        return notPlainFile;  // swapped for something else meanwhile
    }
    return readHead(file.get(), limit, bytes);
}

StoreError withFolderLocked(const std::string& path, const LockedWork& work) {
    const Target target = followLinks(path);
    if (target.error) {
        return target.error;
    }
    const FolderLock lock(folderOf(target.path));
    if (lock.error()) {
        return lock.error();
    }
    if (lock.held()) {
        removeStaleTemporaries(target.path);
    }
    return work(target.path);
}

StoreError writeWhole(const std::string& path, const std::string& bytes) {
    struct stat existing {};
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) {
        return notPlainFile;
    }
    Descriptor inPlace;
    if (exists) {
        if (auto refused = openForWriting(path, existing, inPlace)) {
            return refused;
        }
    }
    std::string temporary = path + ".XXXXXX";
    const int temporaryFd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (temporaryFd >= 0) {
        const mode_t mode = exists ? (existing.st_mode & 07777) : 0644;
        return replaceByRename(path, temporaryFd, temporary, mode, bytes);
    }
    if (!inPlace.valid()) {
        return systemFailure(errno);
    }
    return overwriteInPlace(inPlace.get(), bytes);
}

namespace {

// The file at its real path, with its folder locked.
class LockedFile : public LockedTable {
public:
    explicit LockedFile(const std::string& realPath) : path_(realPath) {}
    StoreError read(std::size_t limit, std::string& bytes) override {
        return readPlainFile(path_, limit, bytes);
    }
    StoreError replace(const std::string& bytes) override {
        return writeWhole(path_, bytes);
    }

private:
    const std::string& path_;
};

}  // namespace

StoreError FileStore::read(std::size_t limit, std::string& bytes) const {
    bytes.clear();
    const Target target = followLinks(path_);
    if (target.error) {
        return target.error;
    }
    return readPlainFile(target.path, limit, bytes);
}

StoreError FileStore::withLock(const LockedWork& work) const {
    return withFolderLocked(path_, [&work](const std::string& realPath) {
        LockedFile file(realPath);
        return work(file);
    });
}

namespace {

// The table's file removed, or, when the table is reached through a symbolic
// link, emptied in place: the link stays, and every folder that shares the
// table through it finds it empty. Refused where a save would be refused.
StoreError clearAt(const std::string& realPath, bool throughLink) {
    struct stat existing {};
    if (::stat(realPath.c_str(), &existing) != 0) {
        return errno == ENOENT ? std::nullopt : StoreError(systemFailure(errno));
    }
    if (!S_ISREG(existing.st_mode)) {
        return notPlainFile;
    }
    if ((existing.st_mode & 0222) == 0) {
        return failure(StoreProblem::readOnly);
    }
    if (throughLink) {
        return writeWhole(realPath, std::string());
    }
    if (::unlink(realPath.c_str()) != 0) {
        return errno == ENOENT ? std::nullopt : StoreError(systemFailure(errno));
    }
    syncFolder(realPath);
    return std::nullopt;
}

}  // namespace

StoreError FileStore::clear() const {
    return withFolderLocked(path_, [this](const std::string& realPath) {
        return clearAt(realPath, realPath != path_);
    });
}

// The desktop keeps the top ten in a file.
ScoreFile fileScores(std::string path) {
    return ScoreFile(std::make_shared<FileStore>(std::move(path)));
}

}  // namespace vexle
