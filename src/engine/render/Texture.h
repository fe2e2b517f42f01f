#pragma once

#include "engine/assets/Asset.h"

namespace vessen::inline engine {

enum class PixelFormat {
    Srgb,    ///< four bytes: an sRGB colour and alpha
    Linear,  ///< four bytes of plain data
    Single,  ///< one byte, read as red
    Hdr      ///< four half floats
};

/// Pixels for shaders to read. The first row is at v = 0.
class Texture : public Asset {
public:
    static constexpr int CubeFaces = 6;

    /// Set these before the pixels. A cube's pixels are its faces, one after the other.
    bool IsCube = false;
    bool Repeats = false;
    bool HasMipMaps = false;

    /// These throw unless the pixels fill the size exactly.
    void SetPixels(int width, int height, PixelFormat format, std::span<const uint8_t> bytes);
    /// The same, keeping the bytes given rather than a copy.
    void SetPixels(int width, int height, PixelFormat format, std::vector<uint8_t>&& bytes);
    void SetHdrPixels(int width, int height, std::span<const Vector4> linearColors);

    int Width() const { return width; }
    int Height() const { return height; }
    PixelFormat Format() const { return format; }
    /// Empty once the texture has been drawn with: from then on only the GPU holds the pixels.
    std::span<const uint8_t> Bytes() const { return bytes; }
    /// For the GPU, once it has its own copy.
    void ReleasePixels() const { bytes = {}; }
    /// Changes with the pixels.
    uint32_t Version() const { return version; }

    /// Where a point of a cube's face lies from its centre; u and v run from 0 to 1.
    static Vector3 CubeDirection(int face, float u, float v);

protected:
    int width = 0, height = 0;
    PixelFormat format = PixelFormat::Srgb;

private:
    mutable std::vector<uint8_t> bytes;
    uint32_t version = 0;
};

/// A texture that cameras draw into. Its pixels live on the GPU: see Graphics::Read.
class RenderTexture final : public Texture {
public:
    /// Per pixel, against jagged edges.
    int Samples = 4;
    /// Pictures side by side in one texture: 2 for the eyes of a headset.
    int Layers = 1;
    /// An OpenGL texture of this size, owned by someone else, that the pictures end up in instead of this texture: a
    /// headset's swapchain image. For one layer a 2D texture, for more a 2D array with as many. 0 for none.
    uint32_t Native = 0;

    static void Describe(TypeInfo<RenderTexture>& type);

    explicit RenderTexture(int width = 256, int height = 256, PixelFormat format = PixelFormat::Srgb);
    void Resize(int newWidth, int newHeight);
};

}
