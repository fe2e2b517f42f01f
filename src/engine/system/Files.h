#pragma once

#include "engine/system/Error.h"

#include <exception>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vessen::inline engine {

using Path = std::filesystem::path;

/// A failing file operation, with the system's reason for it.
class FileError : public Error {
public:
    FileError(const std::string& message, int code) : Error(message), Code(code) {}

    /// The errno of the call that failed.
    int Code;
};

/// Whole files. Every failure throws a FileError that names the path and the reason.
namespace Files {

/// Beyond this a file is no file of ours.
constexpr size_t MostBytes = size_t{1} << 30;

/// Only a regular file is read, so that a pipe or a device in its place cannot stall or flood the reader.
std::string Read(const Path& path, size_t mostBytes = MostBytes);
/// For what can be made again. Creates the folder.
void Write(const Path& path, std::string_view bytes);
/// For a player's progress: whatever fails or dies meanwhile, the file is afterwards the old one or the new one. A
/// file that already holds these bytes is left as it is.
void WriteSafely(const Path& path, std::string_view bytes);
/// Where the generation before a file's present one is kept.
Path PreviousOf(const Path& path);
/// WriteSafely, after the present file has become the previous generation, written and synced before the new one
/// replaces it: whatever dies meanwhile, the file and its previous generation are afterwards two successive ones.
/// A file that already holds these bytes is left as it is, and so is its previous generation. Answers whether the
/// present file became the previous generation.
bool WriteKeepingPrevious(const Path& path, std::string_view bytes);

/// The files of one save, put in place together. While one is open on a thread, that thread's WriteSafely and
/// WriteKeepingPrevious keep the previous generation and write and sync the new bytes beside the name, and Commit
/// then syncs each folder, renames every new file into place in the order written, and syncs each folder again: two
/// folder syncs for the whole save rather than two for each file, with every guarantee of the single writes.
class Batch {
public:
    Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    /// What was not committed is removed, leaving every file as it was.
    ~Batch();

    /// The writes from here on are the given one's: Commit names their failures by it.
    void Attribute(size_t write) { current = write; }
    /// For each write of which a file could not be put in place, the failure.
    std::map<size_t, std::exception_ptr> Commit();

private:
    /// The writes' own access.
    friend struct Staging;

    struct Staged {
        Path Temporary, File;
        size_t Write;
    };
    std::vector<Staged> staged;
    std::set<Path> folders;
    size_t current = 0;
    Batch* outer;
};
/// Copies an unreadable file to a free name beside it, so that its bytes outlive its replacement. Returns that name.
Path KeepCopy(const Path& path);
/// The same by renaming it, which needs no reading.
Path MoveAside(const Path& path);
/// Renames a file or folder in one step, over an earlier one of that name, and makes the change durable.
void MoveAway(const Path& from, const Path& to);
/// Makes a folder and its parents, each made durable in its own parent.
void CreateFolders(const Path& folder);
/// Why a write failed, in words a player understands: the disk is full, or the folder cannot be written.
std::string PlainReason(const std::exception& failure);

}

}
