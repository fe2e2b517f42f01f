/*
 * Declares the pair that turns bytes into base64 text and back again.
 */
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vessen::inline engine {

std::string ToBase64(std::span<const std::byte> bytes);
/// Throws ContentError.
std::vector<std::byte> FromBase64(std::string_view text);

}
