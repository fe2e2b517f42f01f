/*
 * Copies folder trees, lists what lies in a folder by age, and deletes all but the newest entries.
 * Both listing calls run through Latest, which sorts by CreationTime. Both pruning calls walk that
 * newest-first list while counting down, so its order decides what is deleted.
 */
#include "utilities/general/Utils.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <regex.h>
#include <sys/stat.h>

namespace vessen::inline utilities {
namespace fs = std::filesystem;
namespace {

// Searches anywhere in the text, so an expression without ^ and $ also matches part of a path: "b"
// is found in "/a/b/c".
bool Matches(const std::string& text, const std::string& expression) {
    regex_t compiled;
    if (::regcomp(&compiled, expression.c_str(), REG_EXTENDED | REG_NOSUB) != 0)
        throw Error("[{}] is not a regular expression.", expression);
    const bool found = ::regexec(&compiled, text.c_str(), 0, nullptr, 0) == 0;
    ::regfree(&compiled);
    return found;
}

// Anything that is not a directory counts as a file here. The pattern is a shell wildcard held
// against the bare name, and with no flags given * also takes in names that start with a dot.
std::vector<Path> Latest(const Path& folder, const std::string& pattern, bool directories) {
    std::vector<std::pair<std::chrono::nanoseconds, Path>> dated;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.is_directory() == directories && ::fnmatch(pattern.c_str(), entry.path().filename().c_str(), 0) == 0)
            dated.emplace_back(Utils::CreationTime(entry), entry);
    // The clock is coarse; names, which hold time stamps, break its ties.
    std::ranges::sort(dated, std::greater());
    const auto paths = std::views::values(dated);
    return {paths.begin(), paths.end()};
}

}

void Utils::DirectoryCopy(const Path& source, const Path& destination, bool recursive,
                          const std::optional<std::string>& skipPattern) {
    if (!fs::is_directory(source))
        throw Error("Source directory does not exist or could not be found: {}", source.string());
    fs::create_directories(destination);
    for (const fs::directory_entry& entry : fs::directory_iterator(source)) {
        // The test comes before the kind of entry is looked at, so a folder that matches is left
        // out with all it holds.
        if (skipPattern && Matches(fs::absolute(entry), *skipPattern))
            continue;
        if (!entry.is_directory())
            fs::copy_file(entry, destination / entry.path().filename());
        else if (recursive)
            DirectoryCopy(entry, destination / entry.path().filename(), recursive, skipPattern);
    }
}

std::chrono::nanoseconds Utils::CreationTime(const Path& path) {
    struct statx status {};
    if (::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BTIME | STATX_MTIME, &status) != 0)
        throw Error("Could not examine [{}].", path.string());
    // The mask tells which times were filled in, so the birth time is used only when its bit is
    // set.
    const statx_timestamp& time = status.stx_mask & STATX_BTIME ? status.stx_btime : status.stx_mtime;
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

std::vector<Path> Utils::LatestFiles(const Path& folder, const std::string& pattern) {
    return Latest(folder, pattern, false);
}

std::vector<Path> Utils::LatestDirectories(const Path& folder, const std::string& pattern) {
    return Latest(folder, pattern, true);
}

// With 2 to keep and three files, the counter goes 1, 0, -1, and only the third, the oldest, is
// removed. Zero removes every match.
void Utils::KeepLatestFiles(const Path& folder, int numberToKeep, const std::string& pattern) {
    for (const Path& file : LatestFiles(folder, pattern))
        if (--numberToKeep < 0)
            fs::remove(file);
}

void Utils::KeepLatestDirectories(const Path& folder, int numberToKeep, const std::string& pattern,
                                  const std::vector<Path>& ignore, bool recursive,
                                  const std::function<void(const Path&, const std::exception&)>& onFailure) {
    for (const Path& directory : LatestDirectories(folder, pattern)) {
        // Two spellings of one folder count as equal, and an ignored path that does not exist
        // gives false instead of throwing.
        const auto isThis = [&](const Path& other) {
            std::error_code missing;
            return fs::equivalent(directory, other, missing);
        };
        if (--numberToKeep >= 0 || std::ranges::any_of(ignore, isThis))
            continue;
        try {
            // Without recursive, a folder that still holds something makes remove throw, and it is
            // then handled as a failure below.
            recursive ? fs::remove_all(directory) : fs::remove(directory);
        } catch (const fs::filesystem_error& error) {
            if (!onFailure)
                throw;
            onFailure(directory, error);
        }
    }
}

}
