#pragma once

#include "engine/system/Files.h"

#include <vector>

namespace vessen::inline core {

/// The folders that a run reads its settings from and writes to.
struct Paths {
    Path UserDataParent;
    Path SessionReplays;
    Path Settings;
    Path PerformanceTests;

    /// Below the engine's data folder.
    static Paths Absolute();
    /// Only Settings, as it lies in a checkout.
    static Paths AssetsRelative();
};

/// By name; none when the folder is missing or cannot be listed.
std::vector<Path> Subfolders(const Path& folder);
/// Whether it names something directly inside a folder, and so cannot lead out of it.
bool IsPlainFolderName(std::string_view name);

}
