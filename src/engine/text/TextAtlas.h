#pragma once

#include "engine/render/Texture.h"
#include "engine/text/VectorSprite.h"

namespace vessen::inline engine {

/// Two textures that all text and interface share: the distance fields of characters, and sprites. A service. Each
/// character and sprite is rasterised when it is first drawn.
class TextAtlas {
public:
    /// Places in a texture have their top edge at `y`. One that found no room is empty.
    struct Glyph {
        Rect Place;
        Rect Area;  ///< ems from the pen on the baseline
    };

    const Glyph& Find(char32_t character);
    const Rect& Find(const VectorSprite& sprite);

    Ref<Texture> GlyphTexture() const { return glyphSheet.Map; }
    Ref<Texture> SpriteTexture() const { return spriteSheet.Map; }
    /// Hands the textures whatever was added.
    void Commit();

private:
    /// Packs pictures in rows.
    struct Sheet {
        Sheet(int side, PixelFormat format, int gap);
        Rect Add(int width, int height, std::span<const uint8_t> picture);
        void Commit();

        int Side, Gap, PixelBytes;
        PixelFormat Format;
        Ref<Texture> Map;
        std::vector<uint8_t> Bytes;
        int X, Y, RowHeight = 0;
        bool Changed = true;
    };

    Sheet glyphSheet{1280, PixelFormat::Single, 2};
    Sheet spriteSheet{1024, PixelFormat::Srgb, 8};
    std::unordered_map<char32_t, Glyph> glyphs;
    std::unordered_map<uint64_t, Rect> sprites;
};

}
