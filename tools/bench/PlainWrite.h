#pragma once

#include <cstdint>
#include <filesystem>

namespace vessen {

/// The files in a save folder, as a save leaves them.
int64_t SavedBytes(const std::filesystem::path& folder);
/// Writes and syncs the bytes of each file in the folder to a file of its own beside it, as plainly as the system
/// allows, and gives the time that it took. The copies are removed afterwards.
double PlainWriteSeconds(const std::filesystem::path& folder);

}
