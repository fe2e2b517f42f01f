#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vessen::inline engine {

/// The 128-bit identifier of a sound event or an output device.
struct AudioGuid {
    uint64_t High = 0, Low = 0;

    /// An event's identifier is made from its path and a device's from its name, so neither is ever stored.
    static AudioGuid FromName(std::string_view name);
    /// Hexadecimal digits in groups of 8-4-4-4-12. Throws ContentError for anything else.
    static AudioGuid Parse(std::string_view text);
    std::string ToString() const;

    auto operator<=>(const AudioGuid&) const = default;
};

/// Events that share a parameter share its identifier.
struct ParameterId {
    uint32_t Data1 = 0, Data2 = 0;

    bool operator==(const ParameterId&) const = default;
};

}
