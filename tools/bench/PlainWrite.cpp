/*
 * Measures how long a save folder's files take to write with bare system calls. PlainWriteSeconds
 * reads the files that SavedFiles picks, then times writing and syncing a copy of each beside the
 * original. The copies stay until RemovePlainCopies finds them by their ending.
 */
#include "PlainWrite.h"

#include "engine/system/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>

namespace vessen {
namespace {

constexpr std::string_view CopyEnding = ".plain";

std::vector<std::filesystem::path> SavedFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder))
        // A save keeps its previous generation under a second name, which costs no bytes to write.
        if (const std::filesystem::path ending = entry.path().extension();
            entry.is_regular_file() && ending != ".tmp" && ending != CopyEnding && ending != ".previous")
            files.push_back(entry.path());
    // A directory is listed in no set order, so sorting keeps the order of writing the same
    // between runs.
    std::ranges::sort(files);
    return files;
}

void WriteAndSync(const std::filesystem::path& file, std::string_view bytes) {
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0)
        throw Error("cannot create [{}]", file.string());
    // One write may take fewer bytes than it was offered, so the loop goes on from where it
    // stopped. An empty file skips it but is still created and synced.
    for (size_t written = 0; written < bytes.size();) {
        const ssize_t count = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        if (count < 0) {
            ::close(descriptor);
            throw Error("cannot write [{}]", file.string());
        }
        written += static_cast<size_t>(count);
    }
    // The result is kept, so that the descriptor is closed even when the sync fails.
    const bool synced = ::fsync(descriptor) == 0;
    if (::close(descriptor) != 0 || !synced)
        throw Error("cannot sync [{}]", file.string());
}

}

int64_t SavedBytes(const std::filesystem::path& folder) {
    int64_t bytes = 0;
    for (const std::filesystem::path& file : SavedFiles(folder))
        bytes += static_cast<int64_t>(std::filesystem::file_size(file));
    return bytes;
}

double PlainWriteSeconds(const std::filesystem::path& folder) {
    std::vector<std::pair<std::filesystem::path, std::string>> copies;
    // Added after the whole name, so files that differ only in extension get separate copies. All
    // reading ends before the clock starts.
    for (const std::filesystem::path& file : SavedFiles(folder))
        copies.emplace_back(file.string() + std::string(CopyEnding), Files::Read(file));
    const auto start = std::chrono::steady_clock::now();
    for (const auto& [copy, bytes] : copies)
        WriteAndSync(copy, bytes);
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
    return taken.count();
}

void RemovePlainCopies(const std::filesystem::path& folder) {
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == CopyEnding)
            std::filesystem::remove(entry.path());
}

}
