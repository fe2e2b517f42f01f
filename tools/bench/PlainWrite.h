#pragma once

#include <cstdint>
#include <filesystem>

namespace vessen {

/// The files in a save folder, as a save leaves them.
int64_t SavedBytes(const std::filesystem::path& folder);
/// Writes and syncs the bytes of each file in the folder to a file of its own beside it, as plainly as the system
/// allows, and gives the time that it took. Each copy replaces the one written before, as a save replaces the last.
double PlainWriteSeconds(const std::filesystem::path& folder);
void RemovePlainCopies(const std::filesystem::path& folder);

}
