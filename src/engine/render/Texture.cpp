/*
 * Holds a texture's size, format and pixels in memory. Both other ways to give pixels end in the
 * SetPixels that takes over a vector, which checks the size and raises the version. A render
 * texture sets only its size and format here, and no bytes.
 */
#include "engine/render/Texture.h"

#include "engine/system/Error.h"

#include <glm/gtc/packing.hpp>

namespace vessen::inline engine {

VESSEN_REGISTER(Texture);
VESSEN_REGISTER(RenderTexture);

void Texture::SetPixels(int newWidth, int newHeight, PixelFormat newFormat, std::span<const uint8_t> pixels) {
    SetPixels(newWidth, newHeight, newFormat, std::vector<uint8_t>(pixels.begin(), pixels.end()));
}

void Texture::SetPixels(int newWidth, int newHeight, PixelFormat newFormat, std::vector<uint8_t>&& pixels) {
    const size_t pixelSize = newFormat == PixelFormat::Hdr ? 8 : newFormat == PixelFormat::Single ? 1 : 4;
    // A cube needs all six faces at once: 4 x 4 in Hdr takes 8 * 4 * 4 * 6 = 768 bytes. The check
    // comes before any change, so a throw leaves the old pixels in place.
    if (newWidth <= 0 || newHeight <= 0 || pixels.size() != pixelSize * newWidth * newHeight * (IsCube ? CubeFaces : 1))
        throw Error("{} bytes do not fill a texture of {} x {}.", pixels.size(), newWidth, newHeight);
    width = newWidth;
    height = newHeight;
    format = newFormat;
    bytes = std::move(pixels);
    ++version;
}

void Texture::SetHdrPixels(int newWidth, int newHeight, std::span<const Vector4> linearColors) {
    std::vector<uint64_t> halves(linearColors.size());
    std::ranges::transform(linearColors, halves.begin(), [](const Vector4& color) { return glm::packHalf4x16(color); });
    SetPixels(newWidth, newHeight, PixelFormat::Hdr,
              {reinterpret_cast<const uint8_t*>(halves.data()), halves.size() * sizeof(uint64_t)});
}

Vector3 Texture::CubeDirection(int face, float u, float v) {
    // The middle of a face, u = v = 0.5, gives s = t = 0, so face 4 looks along (0, 0, 1). A face
    // outside 0 to 5 throws.
    const float s = u * 2.0f - 1.0f, t = v * 2.0f - 1.0f;
    const std::array<Vector3, CubeFaces> directions{
        {{1, -t, -s}, {-1, -t, s}, {s, 1, t}, {s, -1, -t}, {s, -t, 1}, {-s, -t, -1}}};
    return Normalized(directions.at(face));
}

RenderTexture::RenderTexture(int startWidth, int startHeight, PixelFormat pixelFormat) {
    format = pixelFormat;
    Resize(startWidth, startHeight);
}

void RenderTexture::Describe(TypeInfo<RenderTexture>& type) {
    type.Field("Width", &RenderTexture::width).Field("Height", &RenderTexture::height);
    type.Field("IsCube", &RenderTexture::IsCube).Field("Samples", &RenderTexture::Samples);
}

void RenderTexture::Resize(int newWidth, int newHeight) {
    // Zero or negative sizes become 1.
    width = std::max(newWidth, 1);
    height = std::max(newHeight, 1);
}

}
