#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vessen::inline engine {

using Path = std::filesystem::path;

/// Whole files. Every failure throws an Error that names the path and the reason.
namespace Files {

std::string Read(const Path& path);
/// For what can be made again. Creates the folder.
void Write(const Path& path, std::string_view bytes);
/// For a player's progress: whatever fails or dies meanwhile, the file is afterwards the old one or the new one.
void WriteSafely(const Path& path, std::string_view bytes);
/// Copies an unreadable file to a free name beside it, so that its bytes outlive its replacement. Returns that name.
Path KeepCopy(const Path& path);
/// The same by renaming it, which needs no reading.
Path MoveAside(const Path& path);

}

}
