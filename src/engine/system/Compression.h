#pragma once

#include <string>
#include <string_view>

namespace vessen::inline engine {

enum class CompressionLevel { Optimal, Fastest, None };

/// One raw DEFLATE stream (RFC 1951).
std::string Deflate(std::string_view bytes, CompressionLevel level);
/// Throws for a damaged or cut-off stream, and for one that would grow past the limit.
std::string Inflate(std::string_view bytes, size_t limit = size_t{512} << 20);

}
