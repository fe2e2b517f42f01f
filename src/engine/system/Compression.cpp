/*
 * Packs and unpacks raw DEFLATE data held wholly in memory. Deflate and Inflate each set up a zlib
 * stream and hand it to Pump, which calls the matching zlib function block by block until the
 * stream ends. The stream's deleter is the matching end function, so zlib's memory is released on
 * a throw as well.
 */
#include "engine/system/Compression.h"

#include "engine/system/Error.h"

#include <memory>
#define ZLIB_CONST
#include <zlib.h>

namespace vessen::inline engine {
namespace {

/// Negative: no header and no checksum.
constexpr int RawWindow = -MAX_WBITS;

using Stream = std::unique_ptr<z_stream, int (*)(z_stream*)>;

std::string Pump(const Stream& stream, int (*process)(z_stream*, int), int flush, std::string_view input,
                 size_t limit) {
    stream->next_in = reinterpret_cast<const Bytef*>(input.data());
    stream->avail_in = static_cast<uInt>(input.size());
    std::string output;
    for (int status = Z_OK; status != Z_STREAM_END;) {
        char block[65536];
        stream->next_out = reinterpret_cast<Bytef*>(block);
        stream->avail_out = sizeof block;
        status = process(stream.get(), flush);
        // A cut-off stream leaves inflate without input, which it answers with Z_BUF_ERROR and no
        // message.
        if (status != Z_OK && status != Z_STREAM_END)
            throw Error("The compressed data is damaged: {}.", stream->msg ? stream->msg : "it ends too early");
        output.append(block, sizeof block - stream->avail_out);
        // Checked after each block, so the output passes the limit by at most 64 KiB before this
        // throws.
        if (output.size() > limit)
            throw Error("The compressed data holds more than {} bytes.", limit);
    }
    return output;
}

}

std::string Deflate(std::string_view bytes, CompressionLevel level) {
    // In the order of CompressionLevel's enumerators, whose values are the indices.
    constexpr int Levels[] = {Z_BEST_COMPRESSION, Z_BEST_SPEED, Z_NO_COMPRESSION};
    z_stream state{};
    deflateInit2(&state, Levels[static_cast<int>(level)], Z_DEFLATED, RawWindow, 8, Z_DEFAULT_STRATEGY);
    return Pump({&state, deflateEnd}, deflate, Z_FINISH, bytes, SIZE_MAX);
}

std::string Inflate(std::string_view bytes, size_t limit) {
    z_stream state{};
    inflateInit2(&state, RawWindow);
    return Pump({&state, inflateEnd}, inflate, Z_NO_FLUSH, bytes, limit);
}

}
