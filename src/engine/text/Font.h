#pragma once

#include "engine/math/Geometry.h"

#include <memory>
#include <vector>

namespace vessen::inline engine {

/// A character's outline as distances: 128 on the edge, more inside, `Font::Spread` from there to either end.
struct GlyphField {
    int Width = 0, Height = 0;
    std::vector<uint8_t> Distances;  ///< top row first
    Rect Area;                       ///< ems from the pen on the baseline
};

/// The game's typeface with its fallbacks, from "Assets/Settings/Fonts.json". A service; it needs no GPU.
class Font {
public:
    static constexpr float Ascent = 0.95f, Descent = 0.25f;  ///< ems
    static constexpr float Spread = 0.125f;                  ///< ems

    Font();
    ~Font();

    /// How far the character moves the pen, in ems.
    float Advance(char32_t character);
    GlyphField Rasterise(char32_t character);

private:
    struct Faces;
    std::unique_ptr<Faces> faces;
};

}
