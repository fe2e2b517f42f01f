#pragma once

#include "engine/system/Files.h"

#include <map>
#include <vector>

namespace vessen::inline tests {

/// Makes this program's own file operations fail as a failing, full or read-only disk would, until the object ends.
/// Only a test program linked with the wrappers that tests/CMakeLists.txt names can hold one.
class DiskFault {
public:
    /// The file operation (open, write, sync, close, rename or link) that fails with EIO, counted from the next.
    static DiskFault AtOperation(int index);
    /// Writes fill this many more bytes, and then fail with ENOSPC.
    static DiskFault FullAfter(size_t bytes);
    /// Opening for writing, renaming and removing fail with EROFS.
    static DiskFault ReadOnly();

    DiskFault(const DiskFault&) = delete;
    ~DiskFault();

    /// Whether a file operation has failed.
    bool Struck() const;

private:
    DiskFault() = default;
};

/// The folders whose entries this program has made durable, in order, since the last call: each name once. Only
/// the wrapped programs record them.
std::vector<Path> TakeSyncedFolders();

/// Every file under the folder, by its name there, with its bytes: what a fault must leave as it was.
std::map<std::string, std::string> FilesUnder(const Path& folder);

}
