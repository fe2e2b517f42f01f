#pragma once

#include <string>
#include <vector>

namespace vessen::inline engine {

/// The game's branches for other hosts hang on these.
namespace Platform {
inline constexpr bool IsEditor = false;
inline constexpr bool IsAndroid = false;
}

/// What the machine is, for logs.
namespace SystemInfo {

struct Fact {
    std::string Label, Text;
};

std::string DeviceName();
/// The device, its system, battery, processor and memory.
std::vector<Fact> MachineFacts();

}

}
