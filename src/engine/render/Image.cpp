/*
 * Looks up, flips and encodes pixels that lie row after row in one byte array. Both encoders have
 * stb_image_write pass its output to Append, which gathers the file in a string, and they throw if
 * encoding fails.
 */
#include "engine/render/Image.h"

#include "engine/system/Error.h"

#include <stb_image_write.h>

namespace vessen::inline engine {

namespace {

// The encoder may deliver a file in several pieces, so each is added to the end.
void Append(void* file, void* bytes, int count) {
    static_cast<std::string*>(file)->append(static_cast<const char*>(bytes), count);
}

}

Color Image::At(int x, int y) const {
    // In a picture 4 wide, pixel (1, 2) starts at byte (2 × 4 + 1) × 3 = 27.
    const size_t first = (static_cast<size_t>(y) * Width + x) * Channels;
    return {Pixels.at(first) / 255.0f, Pixels.at(first + 1) / 255.0f, Pixels.at(first + 2) / 255.0f};
}

Image Image::FlippedVertically() const {
    Image flipped{Width, Height, {}};
    const ptrdiff_t row = Width * Channels;
    flipped.Pixels.reserve(Pixels.size());
    for (int y = Height - 1; y >= 0; --y)
        flipped.Pixels.insert(flipped.Pixels.end(), Pixels.begin() + y * row, Pixels.begin() + (y + 1) * row);
    return flipped;
}

std::string Image::ToPng() const {
    std::string file;
    // The last argument is the bytes from one row to the next; rows are packed without padding.
    if (!stbi_write_png_to_func(Append, &file, Width, Height, Channels, Pixels.data(), Width * Channels))
        throw Error("A picture of {} x {} could not be encoded as PNG.", Width, Height);
    return file;
}

std::string Image::ToJpeg(int quality) const {
    std::string file;
    if (!stbi_write_jpg_to_func(Append, &file, Width, Height, Channels, Pixels.data(), quality))
        throw Error("A picture of {} x {} could not be encoded as JPEG.", Width, Height);
    return file;
}

}
