#pragma once

#include "engine/system/Files.h"
#include "engine/system/Log.h"

#include <cstdint>
#include <string_view>
#include <unistd.h>

namespace vessen::inline fuzzing {

/// The readers log what is wrong with each bad input; only their errors are printed.
inline const bool onlyErrorsPrinted = (Log::SetPrintLevel(LogLevel::Error), true);

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// An empty folder of this process's own, for readers that only read files. It goes when the process ends.
inline const Path& Scratch() {
    static const struct Folder {
        Path Root = std::filesystem::temp_directory_path() / ("vessen-fuzz-" + std::to_string(::getpid()));
        Folder() {
            std::filesystem::remove_all(Root);
            std::filesystem::create_directories(Root);
        }
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(Root, ignored);
        }
    } folder;
    return folder.Root;
}

}
