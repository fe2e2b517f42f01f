/*
 * Rasterises a character or sprite on its first request, packs it into one of two sheets in memory
 * and remembers its place. Nothing is ever removed, so a picture that found no room stays empty.
 * New pixels reach the textures only through Commit, which therefore has to come after the calls
 * of Find and before the drawing that uses them.
 */
#include "engine/text/TextAtlas.h"

#include "engine/assets/Assets.h"
#include "engine/system/Log.h"
#include "engine/system/Service.h"
#include "engine/text/Font.h"

#include <glm/gtc/color_space.hpp>

namespace vessen::inline engine {

namespace {

constexpr int SpriteSide = 116;  ///< texels; with the gaps, eight to a row

/// Filtering mixes linear colours, so that is where they must be premultiplied.
std::vector<uint8_t> Encode(const std::vector<Color>& pixels) {
    std::vector<uint8_t> bytes;
    for (const Color& pixel : pixels) {
        // The colours arrive premultiplied, so alpha is divided out before the conversion and
        // multiplied back in linear light. White at alpha 0.5 is stored as about 0.735, byte 188,
        // not 128. Alpha itself is not converted.
        const Vector3 linear = pixel.a > 0.0f ? Vector3((pixel * (1.0f / pixel.a)).ToLinear()) * pixel.a : Vector3();
        const Vector4 encoded(glm::convertLinearToSRGB(linear), pixel.a);
        for (int channel = 0; channel < 4; ++channel)
            bytes.push_back(static_cast<uint8_t>(Round(Clamp01(encoded[channel]) * 255.0f)));
    }
    return bytes;
}

}

const TextAtlas::Glyph& TextAtlas::Find(char32_t character) {
    // The entry is made before the picture, so a blank or a character without room is not tried
    // again on each draw. References into this map stay valid as it grows.
    const auto [entry, isNew] = glyphs.try_emplace(character);
    if (isNew)
        if (const GlyphField field = Service<Font>().Rasterise(character); field.Width > 0)
            entry->second = {glyphSheet.Add(field.Width, field.Height, field.Distances), field.Area};
    return entry->second;
}

const Rect& TextAtlas::Find(const VectorSprite& sprite) {
    const auto [entry, isNew] = sprites.try_emplace(sprite.Serial());
    if (isNew)
        entry->second = spriteSheet.Add(SpriteSide, SpriteSide, Encode(sprite.Rasterise(SpriteSide)));
    return entry->second;
}

void TextAtlas::Commit() {
    glyphSheet.Commit();
    spriteSheet.Commit();
}

// The first picture starts one gap in from both edges. The bytes start as zeros, and Changed
// starts true, so the first Commit fills the texture even when nothing was added.
TextAtlas::Sheet::Sheet(int side, PixelFormat format, int gap)
    : Side(side), Gap(gap), PixelBytes(format == PixelFormat::Single ? 1 : 4), Format(format),
      Map(Assets::Create<Texture>()), Bytes(side * side * PixelBytes), X(gap), Y(gap) {
    Map->HasMipMaps = true;
}

Rect TextAtlas::Sheet::Add(int width, int height, std::span<const uint8_t> picture) {
    // With side 1024, gap 8 and width 116, the eighth sprite ends its slot at 1000. The ninth
    // would need 1124, so it starts a new row, and Y goes from 8 to 8 + 116 + 8 = 132.
    if (X + width + Gap > Side) {
        X = Gap;
        Y += std::exchange(RowHeight, 0) + Gap;
    }
    // The position is not advanced past a picture that is too tall, so a lower one may still fit
    // later.
    if (Y + height + Gap > Side) {
        Log::Warning("The text atlas is full: a character or sprite will not be drawn.");
        return {};
    }
    for (int row = 0; row < height; ++row)
        std::ranges::copy(picture.subspan(row * width * PixelBytes, width * PixelBytes),
                          Bytes.begin() + ((Y + row) * Side + X) * PixelBytes);

    const Vector4 place = Vector4(X, Y, width, height) / static_cast<float>(Side);
    X += width + Gap;
    RowHeight = std::max(RowHeight, height);
    Changed = true;
    return {place.x, place.y, place.z, place.w};
}

// The whole sheet is handed over, but only if something was added since the last time.
void TextAtlas::Sheet::Commit() {
    if (std::exchange(Changed, false))
        Map->SetPixels(Side, Side, Format, Bytes);
}

}
