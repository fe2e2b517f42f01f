#pragma once

#include "engine/text/VectorSprite.h"

namespace vessen::inline engine {

/// A character or a sprite, with what the tags around it make of it.
struct RichCharacter {
    /// The code of a sprite.
    static constexpr char32_t Picture = U'\uFFFC';

    char32_t Code = 0;
    Ref<VectorSprite> Sprite;
    /// None: the text's own colour.
    std::optional<Color> Tint;
    /// The highlight behind it.
    Color Mark = Color::Clear;
    float Scale = 1.0f;  ///< times the text's font size
    float Rise = 0.0f;   ///< above the baseline, in the text's ems
    bool Italic = false;
};

/// Reads UTF-8 with the tags <color=#RGB>, <i>, <size=150%>, <mark=#RGBA>, <sprite name="X">, <sup> and
/// <voffset=-.5em>. Lengths are percentages, ems or points. Tags may close in any order; anything else prints as it is.
void ParseRichText(std::string_view text, float fontSize, std::vector<RichCharacter>& characters);

}
