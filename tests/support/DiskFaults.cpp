/*
 * Makes the program's file calls fail on demand. The DiskFault factories set one shared fault, the
 * wrapped calls consult it before or after passing on to the real ones, and the destructor clears
 * it. Separately, the wrappers note which folders were synced.
 */
#include "support/DiskFaults.h"

#include <cerrno>
#include <cstdarg>
#include <fcntl.h>
#include <mutex>
#include <sys/types.h>

namespace vessen::inline tests {
namespace {

enum class Kind { None, Failing, Full, ReadOnly };

struct Fault {
    Kind Type = Kind::None;
    long Budget = 0;  ///< operations until the failure, or bytes until the disk is full
    bool Struck = false;
};
Fault fault;
/// The folders open for syncing, by their descriptors, and those synced: saves sync theirs beside the frames.
std::mutex foldersLock;
std::map<int, Path> openFolders;
std::vector<Path> syncedFolders;

// With a budget of 2, two operations pass and the third fails, as does each one after it, since
// the budget stays at or below zero.
bool Fails(Kind kind, int reason) {
    if (fault.Type != kind || (kind == Kind::Failing && fault.Budget-- > 0))
        return false;
    fault.Struck = true;
    errno = reason;
    return true;
}

bool FailsNow() {
    return Fails(Kind::Failing, EIO);
}

bool IsStandardStream(int file) {
    return file <= 2;
}

}

// The fault lasts as long as the returned object, so the caller must keep it in a variable, and
// ask Struck before it goes.
DiskFault DiskFault::AtOperation(int index) {
    fault = {Kind::Failing, index};
    return {};
}

DiskFault DiskFault::FullAfter(size_t bytes) {
    fault = {Kind::Full, static_cast<long>(bytes)};
    return {};
}

DiskFault DiskFault::ReadOnly() {
    fault = {Kind::ReadOnly};
    return {};
}

DiskFault::~DiskFault() {
    fault = {};
}

bool DiskFault::Struck() const {
    return fault.Struck;
}

std::vector<Path> TakeSyncedFolders() {
    const std::scoped_lock locked(foldersLock);
    return std::exchange(syncedFolders, {});
}

std::map<std::string, std::string> FilesUnder(const Path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[std::filesystem::relative(entry.path(), folder).string()] = Files::Read(entry.path());
    return files;
}

// The linker leads this program's own calls through these.
extern "C" {
int __real_open(const char* path, int flags, ...);
ssize_t __real_write(int file, const void* bytes, size_t count);
int __real_fsync(int file);
int __real_close(int file);
int __real_rename(const char* from, const char* to);
int __real_unlink(const char* path);
int __real_link(const char* from, const char* to);

int __wrap_open(const char* path, int flags, ...) {
    va_list rest;
    va_start(rest, flags);
    // The mode is passed only with these flags; reading it otherwise is undefined. O_TMPFILE
    // shares bits with O_DIRECTORY, so the whole mask is compared.
    const int mode = flags & O_CREAT || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(rest, int) : 0;
    va_end(rest);
    const bool writes = (flags & O_ACCMODE) != O_RDONLY || flags & O_CREAT;
    if (FailsNow() || (writes && Fails(Kind::ReadOnly, EROFS)))
        return -1;
    const int file = __real_open(path, flags, mode);
    if (file >= 0 && flags & O_DIRECTORY) {
        const std::scoped_lock locked(foldersLock);
        openFolders[file] = std::filesystem::absolute(path).lexically_normal();
    }
    return file;
}

ssize_t __wrap_write(int file, const void* bytes, size_t count) {
    // Test output neither fails nor uses up the budget.
    if (IsStandardStream(file))
        return __real_write(file, bytes, count);
    if (FailsNow()) {
        // Leaves half the bytes behind, as a write cut short would.
        __real_write(file, bytes, count / 2);
        return -1;
    }
    if (fault.Type == Kind::Full) {
        // With 10 bytes left, a write of 8 fits, the next 8 are cut to 2, and the one after fails
        // with ENOSPC.
        const size_t fits = std::min(count, static_cast<size_t>(fault.Budget));
        if (fits == 0 && count > 0 && Fails(Kind::Full, ENOSPC))
            return -1;
        fault.Budget -= static_cast<long>(fits);
        return __real_write(file, bytes, fits);
    }
    return __real_write(file, bytes, count);
}

int __wrap_fsync(int file) {
    if (FailsNow())
        return -1;
    const int result = __real_fsync(file);
    const std::scoped_lock locked(foldersLock);
    if (const auto folder = openFolders.find(file);
        result == 0 && folder != openFolders.end() &&
        std::ranges::find(syncedFolders, folder->second) == syncedFolders.end())
        syncedFolders.push_back(folder->second);
    return result;
}

int __wrap_close(int file) {
    {
        // Forgotten before the real close, after which another thread's open could receive the
        // same number.
        const std::scoped_lock locked(foldersLock);
        openFolders.erase(file);
    }
    // The descriptor is really closed even when failure is reported.
    const int result = __real_close(file);
    return FailsNow() ? -1 : result;
}

int __wrap_rename(const char* from, const char* to) {
    return FailsNow() || Fails(Kind::ReadOnly, EROFS) ? -1 : __real_rename(from, to);
}

int __wrap_unlink(const char* path) {
    // Takes no turn in AtOperation's count.
    return Fails(Kind::ReadOnly, EROFS) ? -1 : __real_unlink(path);
}

int __wrap_link(const char* from, const char* to) {
    return FailsNow() || Fails(Kind::ReadOnly, EROFS) ? -1 : __real_link(from, to);
}
}

}
