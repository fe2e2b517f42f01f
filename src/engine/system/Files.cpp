#include "engine/system/Files.h"

#include "engine/system/Error.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace vessen::inline engine {
namespace {

[[noreturn]] void Fail(std::string_view action, const Path& path) {
    const int reason = errno;
    throw Error("Could not {} [{}]: {}.", action, path.string(), std::strerror(reason));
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

    std::string ReadAll() {
        std::string bytes;
        char block[65536];
        while (const ssize_t count = ::read(descriptor, block, sizeof block)) {
            if (count > 0)
                bytes.append(block, static_cast<size_t>(count));
            else if (errno != EINTR)
                Fail("read", path);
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

std::string Files::Read(const Path& path) {
    return OpenFile(path, O_RDONLY).ReadAll();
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

}
