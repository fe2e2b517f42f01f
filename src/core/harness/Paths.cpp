/*
 * Builds a run's folder paths from the configured data folder, lists subfolders and tells whether
 * a name stays inside one folder.
 */
#include "core/harness/Paths.h"

#include "engine/system/Engine.h"

#include <algorithm>

namespace vessen::inline core {

Paths Paths::Absolute() {
    const Path data = std::filesystem::absolute(Engine::Current().Config().DataFolder);
    return {data / "UserData", data / "SessionReplays", data / "Settings", data / "PerformanceTests"};
}

// The other three paths stay empty.
Paths Paths::AssetsRelative() {
    return {.Settings = "Assets/Settings/User"};
}

std::vector<Path> Subfolders(const Path& folder) {
    std::vector<Path> found;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
        if (entry.is_directory(ignored))
            found.push_back(entry.path());
    // Directory iteration has no set order, so sorting makes the list the same on each run.
    std::ranges::sort(found);
    return found;
}

bool IsPlainFolderName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == name.npos && name.find('\0') == name.npos;
}

}
