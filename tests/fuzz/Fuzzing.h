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

/// For a target with two readers: the first byte chooses which one reads the rest. An empty input reads nothing.
template <typename OnOdd, typename OnEven>
void ReadEitherWay(const uint8_t* data, size_t size, const OnOdd& odd, const OnEven& even) {
    if (size == 0)
        return;
    const std::string_view rest = Text(data + 1, size - 1);
    if (data[0] & 1)
        odd(rest);
    else
        even(rest);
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
