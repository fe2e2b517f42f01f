#include "engine/system/Files.h"

#include "engine/system/Error.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace vessen::inline engine {
namespace {

[[noreturn]] void Fail(std::string_view action, const Path& path, int reason = errno) {
    throw FileError(fmt::format("Could not {} [{}]: {}.", action, path.string(), std::strerror(reason)), reason);
}

class OpenFile {
public:
    OpenFile(const Path& path, int flags) : path(path), descriptor(::open(path.c_str(), flags | O_CLOEXEC, 0666)) {
        if (descriptor < 0)
            Fail("open", path);
    }
    OpenFile(const OpenFile&) = delete;
    ~OpenFile() {
        if (descriptor >= 0)
            ::close(descriptor);
    }

    std::string ReadAll(size_t mostBytes) {
        struct stat status {};
        if (::fstat(descriptor, &status) != 0)
            Fail("examine", path);
        if (!S_ISREG(status.st_mode))
            throw FileError(fmt::format("Could not read [{}]: it is no plain file.", path.string()), EINVAL);
        if (static_cast<size_t>(status.st_size) > mostBytes)
            Fail("read", path, EFBIG);
        std::string bytes;
        bytes.reserve(static_cast<size_t>(status.st_size));
        char block[65536];
        while (const ssize_t count = ::read(descriptor, block, sizeof block)) {
            if (count > 0)
                bytes.append(block, static_cast<size_t>(count));
            else if (errno != EINTR)
                Fail("read", path);
            if (bytes.size() > mostBytes)
                Fail("read", path, EFBIG);
        }
        return bytes;
    }

    void WriteAll(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t count = ::write(descriptor, bytes.data(), bytes.size());
            if (count >= 0)
                bytes.remove_prefix(static_cast<size_t>(count));
            else if (errno != EINTR)
                Fail("write", path);
        }
    }

    void Sync() {
        if (::fsync(descriptor) != 0)
            Fail("sync", path);
    }

    void Close() {
        if (::close(std::exchange(descriptor, -1)) != 0)
            Fail("close", path);
    }

private:
    Path path;
    int descriptor;
};

Path FolderOf(const Path& path) {
    return path.has_parent_path() ? path.parent_path() : Path(".");
}

OpenFile Create(const Path& path) {
    std::error_code reportedByOpening;
    std::filesystem::create_directories(FolderOf(path), reportedByOpening);
    return {path, O_WRONLY | O_CREAT | O_TRUNC};
}

void SyncFolder(const Path& folder) {
    OpenFile(folder, O_RDONLY | O_DIRECTORY).Sync();
}

/// Whether the file is already a plain one with these bytes, which need not be written again.
bool Unchanged(const Path& path, std::string_view bytes) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    struct stat status {};
    bool same = ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
                static_cast<size_t>(status.st_size) == bytes.size();
    // Block by block, as the file is read: most changed files differ early, and none is held twice in memory.
    char block[65536];
    while (same) {
        const ssize_t count = ::read(descriptor, block, std::min(sizeof block, bytes.size() + 1));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            same = count == 0 && bytes.empty();
            break;
        }
        const auto length = static_cast<size_t>(count);
        same = length <= bytes.size() && std::memcmp(block, bytes.data(), length) == 0;
        bytes.remove_prefix(std::min(length, bytes.size()));
    }
    ::close(descriptor);
    return same;
}

/// The bytes written and synced under a temporary name beside the file's, which is answered.
Path WriteBeside(const Path& path, std::string_view bytes) {
    const Path temporary = path.string() + ".tmp";
    try {
        OpenFile file = Create(temporary);
        file.WriteAll(bytes);
        file.Sync();
        file.Close();
    } catch (const Error&) {
        ::unlink(temporary.c_str());
        throw;
    }
    return temporary;
}

void Replace(const Path& temporary, const Path& path) {
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int reason = errno;
        ::unlink(temporary.c_str());
        Fail("replace", path, reason);
    }
}

/// Makes the present file the previous generation, synced when asked; a batch syncs its folders once for all.
bool KeepPrevious(const Path& path, bool sync) {
    if (!std::filesystem::is_regular_file(path))
        return false;
    const Path previous = Files::PreviousOf(path), temporary = previous.string() + ".tmp";
    ::unlink(temporary.c_str());
    // A second name for the present bytes costs no copy; where names cannot be shared, they are copied.
    if (::link(path.c_str(), temporary.c_str()) == 0) {
        if (::rename(temporary.c_str(), previous.c_str()) != 0) {
            const int reason = errno;
            ::unlink(temporary.c_str());
            Fail("replace", previous, reason);
        }
        // Where the previous generation was already these bytes, the renaming left both names.
        ::unlink(temporary.c_str());
        if (sync)
            SyncFolder(FolderOf(path));
    } else if (errno == EPERM || errno == EXDEV || errno == EMLINK) {
        Replace(WriteBeside(previous, Files::Read(path)), previous);
        SyncFolder(FolderOf(path));
    } else {
        Fail("keep the previous generation of", path);
    }
    return true;
}

/// Whether two plain files hold the same bytes, compared block by block.
bool SameBytes(const Path& one, const Path& other) {
    const int first = ::open(one.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    const int second = first < 0 ? -1 : ::open(other.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat a {
    }, b{};
    bool same = second >= 0 && ::fstat(first, &a) == 0 && ::fstat(second, &b) == 0 && S_ISREG(a.st_mode) &&
                S_ISREG(b.st_mode) && a.st_size == b.st_size;
    char blocks[2][65536];
    for (off_t at = 0; same && at < a.st_size;) {
        const ssize_t count = ::pread(first, blocks[0], sizeof blocks[0], at);
        same = count > 0 && ::pread(second, blocks[1], static_cast<size_t>(count), at) == count &&
               std::memcmp(blocks[0], blocks[1], static_cast<size_t>(count)) == 0;
        at += count;
    }
    for (const int descriptor : {first, second})
        if (descriptor >= 0)
            ::close(descriptor);
    return same;
}

/// A free name beside the file for its damaged bytes, or the name of a copy set aside before that holds them already:
/// one copy for each damage, however often it is found.
Path NameAside(const Path& path) {
    Path name = path.string() + ".damaged";
    for (int number = 2; std::filesystem::exists(std::filesystem::symlink_status(name)); ++number) {
        if (SameBytes(name, path))
            return name;
        name = fmt::format("{}.damaged{}", path.string(), number);
    }
    return name;
}

/// The batch open on this thread.
thread_local Files::Batch* openBatch = nullptr;

}

struct Files::Staging {
    static Batch* Open() { return openBatch; }
    static bool Holds(const Batch& batch, const Path& path) {
        return std::ranges::find(batch.staged, path, &Batch::Staged::File) != batch.staged.end();
    }
    /// Written beside the name, and in place at once unless a batch is open.
    static void Put(Batch* batch, const Path& path, std::string_view bytes) {
        if (batch)
            return Stage(*batch, WriteBeside(path, bytes), path);
        Replace(WriteBeside(path, bytes), path);
        SyncFolder(FolderOf(path));
    }
    static void Stage(Batch& batch, const Path& temporary, const Path& path) {
        batch.folders.insert(FolderOf(path));
        // Staged again, the temporary was written over, and the file is put in place once, in its first place.
        if (!Holds(batch, path))
            batch.staged.push_back({temporary, path, batch.current});
    }
};

std::string Files::Read(const Path& path, size_t mostBytes) {
    // Without blocking, so that opening a pipe does not wait for a writer.
    return OpenFile(path, O_RDONLY | O_NONBLOCK).ReadAll(mostBytes);
}

void Files::Write(const Path& path, std::string_view bytes) {
    OpenFile file = Create(path);
    file.WriteAll(bytes);
    file.Close();
}

void Files::WriteSafely(const Path& path, std::string_view bytes) {
    Batch* const batch = Staging::Open();
    // Once staged, the file is to be what was written last, whatever it holds now.
    const bool staged = batch && Staging::Holds(*batch, path);
    if (!staged && Unchanged(path, bytes))
        return;
    Staging::Put(batch, path, bytes);
}

Path Files::PreviousOf(const Path& path) {
    return path.string() + ".previous";
}

bool Files::WriteKeepingPrevious(const Path& path, std::string_view bytes) {
    Batch* const batch = Staging::Open();
    // Written twice in one batch, the file became the previous generation at the first write.
    const bool staged = batch && Staging::Holds(*batch, path);
    if (!staged && Unchanged(path, bytes))
        return false;
    const bool kept = !staged && KeepPrevious(path, !batch);
    Staging::Put(batch, path, bytes);
    return kept;
}

Files::Batch::Batch() : outer(std::exchange(openBatch, this)) {}

Files::Batch::~Batch() {
    openBatch = outer;
    for (const Staged& file : staged)
        ::unlink(file.Temporary.c_str());
}

std::map<size_t, std::exception_ptr> Files::Batch::Commit() {
    std::map<size_t, std::exception_ptr> failures;
    const auto syncFolders = [&] {
        for (const Path& folder : folders)
            try {
                SyncFolder(folder);
            } catch (const Error&) {
                for (const Staged& file : staged)
                    if (FolderOf(file.File) == folder)
                        failures.try_emplace(file.Write, std::current_exception());
            }
    };
    // The previous generations are kept before any of them is replaced: a folder that fails here keeps its files.
    syncFolders();
    for (const Staged& file : staged)
        try {
            if (!failures.contains(file.Write))
                Replace(file.Temporary, file.File);
        } catch (const Error&) {
            failures.try_emplace(file.Write, std::current_exception());
        }
    syncFolders();
    for (const Staged& file : std::exchange(staged, {}))
        ::unlink(file.Temporary.c_str());
    folders.clear();
    return failures;
}

Path Files::KeepCopy(const Path& path) {
    const std::string bytes = Read(path);
    const Path copy = NameAside(path);
    // At once, even in a batch: the copy must stand before anything replaces the file.
    if (!Unchanged(copy, bytes)) {
        Replace(WriteBeside(copy, bytes), copy);
        SyncFolder(FolderOf(copy));
    }
    return copy;
}

Path Files::MoveAside(const Path& path) {
    // Over a copy of the same bytes, which then stays the only one.
    const Path aside = NameAside(path);
    if (::rename(path.c_str(), aside.c_str()) != 0)
        Fail("rename", path);
    return aside;
}

void Files::MoveAway(const Path& from, const Path& to) {
    std::error_code gone;
    std::filesystem::remove_all(to, gone);
    if (::rename(from.c_str(), to.c_str()) != 0)
        Fail("rename", from);
    SyncFolder(FolderOf(to));
}

void Files::CreateFolders(const Path& folder) {
    if (folder.empty() || std::filesystem::is_directory(folder))
        return;
    CreateFolders(FolderOf(folder));
    if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST)
        Fail("create", folder);
    SyncFolder(FolderOf(folder));
}

std::string Files::PlainReason(const std::exception& failure) {
    const auto* file = dynamic_cast<const FileError*>(&failure);
    switch (file ? file->Code : 0) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return "the disk is full";
    case EROFS:
    case EACCES:
    case EPERM:
        return "the save folder cannot be written";
    default:
        return "the disk would not take it";
    }
}

}
