#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vessen::inline engine {

/// A 128-bit identifier.
struct Guid {
    uint64_t High = 0, Low = 0;

    /// The same name always gives the same identifier.
    static Guid FromName(std::string_view name);
    /// Hexadecimal digits in groups of 8-4-4-4-12. Throws ContentError for anything else.
    static Guid Parse(std::string_view text);
    std::string ToString() const;

    auto operator<=>(const Guid&) const = default;
};

}
