#pragma once

#include "engine/math/Color.h"

#include <vector>

namespace vessen::inline engine {

/// A picture read back from the GPU: sRGB, three bytes a pixel, the top row first.
struct Image {
    static constexpr int Channels = 3;

    int Width = 0, Height = 0;
    std::vector<uint8_t> Pixels;

    Color At(int x, int y) const;
    Image FlippedVertically() const;
    /// A file's bytes.
    std::string ToPng() const;
    std::string ToJpeg(int quality = 75) const;
};

}
