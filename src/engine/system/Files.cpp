#include "engine/system/Files.h"

#include "engine/system/Error.h"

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

Path NameAside(const Path& path) {
    Path name = path.string() + ".damaged";
    for (int number = 2; std::filesystem::exists(name); ++number)
        name = fmt::format("{}.damaged{}", path.string(), number);
    return name;
}

OpenFile Create(const Path& path) {
    std::error_code reportedByOpening;
    std::filesystem::create_directories(FolderOf(path), reportedByOpening);
    return {path, O_WRONLY | O_CREAT | O_TRUNC};
}

}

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
    const Path temporary = path.string() + ".tmp";
    try {
        OpenFile file = Create(temporary);
        file.WriteAll(bytes);
        file.Sync();
        file.Close();
        if (::rename(temporary.c_str(), path.c_str()) != 0)
            Fail("replace", path);
    } catch (const Error&) {
        ::unlink(temporary.c_str());
        throw;
    }
    // The new name is durable only once its folder is.
    OpenFile(FolderOf(path), O_RDONLY | O_DIRECTORY).Sync();
}

Path Files::PreviousOf(const Path& path) {
    return path.string() + ".previous";
}

void Files::WriteKeepingPrevious(const Path& path, std::string_view bytes) {
    if (std::filesystem::is_regular_file(path)) {
        const Path previous = PreviousOf(path), temporary = previous.string() + ".tmp";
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
            OpenFile(FolderOf(path), O_RDONLY | O_DIRECTORY).Sync();
        } else if (errno == EPERM || errno == EXDEV || errno == EMLINK) {
            WriteSafely(previous, Read(path));
        } else {
            Fail("keep the previous generation of", path);
        }
    }
    WriteSafely(path, bytes);
}

Path Files::KeepCopy(const Path& path) {
    const Path copy = NameAside(path);
    WriteSafely(copy, Read(path));
    return copy;
}

Path Files::MoveAside(const Path& path) {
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
    OpenFile(FolderOf(to), O_RDONLY | O_DIRECTORY).Sync();
}

void Files::CreateFolders(const Path& folder) {
    if (folder.empty() || std::filesystem::is_directory(folder))
        return;
    CreateFolders(FolderOf(folder));
    if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST)
        Fail("create", folder);
    OpenFile(FolderOf(folder), O_RDONLY | O_DIRECTORY).Sync();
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
