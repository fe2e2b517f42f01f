/*
 * Converts bytes to padded base64 and back, with Boost.Beast doing the coding.
 */
#include "engine/system/Base64.h"

#include "engine/system/Error.h"

#include <boost/beast/core/detail/base64.hpp>

namespace vessen::inline engine {

namespace base64 = boost::beast::detail::base64;

std::string ToBase64(std::span<const std::byte> bytes) {
    std::string text(base64::encoded_size(bytes.size()), '\0');
    base64::encode(text.data(), bytes.data(), bytes.size());
    return text;
}

std::vector<std::byte> FromBase64(std::string_view text) {
    // Rounded up, since decoding comes before the length check: seven characters get room for 6
    // bytes, not 3.
    std::vector<std::byte> bytes(base64::decoded_size(text.size() + 3));
    const auto [written, read] = base64::decode(bytes.data(), text.data(), text.size());
    const std::string_view padding = text.substr(read);
    // Decoding stops at the first character outside the alphabet; nothing but an empty rest, = or
    // == may be left there.
    if (text.size() % 4 != 0 || !std::string_view("==").starts_with(padding))
        throw ContentError("The text is not base64.");
    bytes.resize(written);
    return bytes;
}

}
