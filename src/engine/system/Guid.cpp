/*
 * Makes 128-bit identifiers from names by hashing, and converts them to and from text. Parse
 * accepts digits of either case while ToString writes lower case, so text may come back changed
 * though the identifier is equal.
 */
#include "engine/system/Guid.h"

#include "engine/system/Error.h"

#include <algorithm>
#include <charconv>

namespace vessen::inline engine {

Guid Guid::FromName(std::string_view name) {
    // FNV-1a, 128 bits wide.
    using Wide = unsigned __int128;
    constexpr Wide Prime = Wide(1) << 88 | 0x13b;
    Wide hash = Wide(0x6c62272e07bb0142) << 64 | 0x62b821756295c58d;
    // Unsigned, so that bytes above 127 are not sign-extended into the upper bits. The product
    // wraps at 128 bits.
    for (const unsigned char letter : name)
        hash = (hash ^ letter) * Prime;
    return {static_cast<uint64_t>(hash >> 64), static_cast<uint64_t>(hash)};
}

Guid Guid::Parse(std::string_view text) {
    constexpr std::string_view Shape = "00000000-0000-0000-0000-000000000000";
    const auto fits = [](unsigned char letter, char wanted) {
        return wanted == '-' ? letter == '-' : std::isxdigit(letter) != 0;
    };
    // Also compares the lengths, so exactly 32 hexadecimal digits remain below and neither
    // conversion can fail.
    if (!std::ranges::equal(text, Shape, fits))
        throw ContentError("[{}] is not an identifier of the form {}.", text, Shape);

    std::string digits(text);
    std::erase(digits, '-');
    Guid guid;
    std::from_chars(digits.data(), digits.data() + 16, guid.High, 16);
    std::from_chars(digits.data() + 16, digits.data() + 32, guid.Low, 16);
    return guid;
}

std::string Guid::ToString() const {
    // A High of 0x0011223344556677 gives 00112233-4455-6677.
    return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", High >> 32, High >> 16 & 0xffff, High & 0xffff, Low >> 48,
                       Low & 0xffff'ffff'ffff);
}

}
