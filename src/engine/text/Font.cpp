/*
 * Measures and rasterises characters with FreeType at a fixed 64 texels per em, and gives the
 * results in ems. The constructor opens the faces in the order that the settings list them, and
 * both Advance and Rasterise go through Faces::Load, which takes the first face that has the
 * character. Advances are remembered here; fields are not, so a caller that needs one again should
 * keep it. A loaded glyph lives in its face's single slot and is overwritten by the next load from
 * that face.
 */
#include "engine/text/Font.h"

#include "engine/assets/Assets.h"
#include "engine/system/Error.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H

namespace vessen::inline engine {

namespace {
constexpr int TexelsPerEm = 64;
}

struct Font::Faces {
    FT_Library Library = nullptr;
    std::vector<FT_Face> List;
    std::unordered_map<char32_t, float> Advances;

    // Ending the library also closes the faces opened from it, so List needs no clean-up of its
    // own.
    ~Faces() { FT_Done_FreeType(Library); }

    /// A character that no face has becomes the last one's empty box.
    FT_GlyphSlot Load(char32_t character, FT_Int32 flags) const {
        // The search stops short of the last face, so that face is the result when no earlier one
        // matches. The list must not be empty, which the constructor ensures.
        const FT_Face face = *std::find_if(List.begin(), List.end() - 1,
                                           [&](FT_Face each) { return FT_Get_Char_Index(each, character) != 0; });
        if (FT_Load_Char(face, character, flags | FT_LOAD_NO_HINTING))
            throw Error("The font {} cannot draw U+{:04X}.", face->family_name, static_cast<uint32_t>(character));
        return face->glyph;
    }
};

Font::Font() : faces(std::make_unique<Faces>()) {
    if (FT_Init_FreeType(&faces->Library))
        throw Error("FreeType did not start.");
    // Here 0.125 em times 64 makes 8 texels. It goes to "bsdf", the FreeType module that builds
    // distance fields from bitmaps, and must be set before the first glyph is rendered.
    const FT_Int spread = static_cast<FT_Int>(Spread * TexelsPerEm);
    FT_Property_Set(faces->Library, "bsdf", "spread", &spread);

    for (const std::string& file :
         FromValue<std::vector<std::string>>(Assets::ReadJson("Assets/Settings/Fonts.json"))) {
        FT_Face face = nullptr;
        if (FT_New_Face(faces->Library, file.c_str(), 0, &face) || FT_Set_Pixel_Sizes(face, 0, TexelsPerEm))
            throw ContentError("Cannot read the font {}.", file);
        faces->List.push_back(face);
    }
    if (faces->List.empty())
        throw ContentError("Assets/Settings/Fonts.json names no font.");
}

Font::~Font() = default;

float Font::Advance(char32_t character) {
    if (const auto known = faces->Advances.find(character); known != faces->Advances.end())
        return known->second;
    constexpr float FixedPointOne = 65536.0f;
    // FreeType gives this advance in 16.16 fixed point: 2097152 is 32 texels, or 0.5 em.
    const float texels = static_cast<float>(faces->Load(character, FT_LOAD_DEFAULT)->linearHoriAdvance) / FixedPointOne;
    return faces->Advances[character] = texels / TexelsPerEm;
}

GlyphField Font::Rasterise(char32_t character) {
    // Distances taken from the coverage, unlike those from the outline, are not upset by overlapping contours.
    const FT_GlyphSlot glyph = faces->Load(character, FT_LOAD_RENDER);
    // A blank such as a space has no rows and gives an empty field. The second render replaces the
    // slot's bitmap with the field, which is larger by the spread on each side, so sizes and
    // offsets are read only after it.
    if (glyph->bitmap.rows == 0 || FT_Render_Glyph(glyph, FT_RENDER_MODE_SDF))
        return {};

    GlyphField field{static_cast<int>(glyph->bitmap.width), static_cast<int>(glyph->bitmap.rows)};
    for (int row = 0; row < field.Height; ++row) {
        // Rows lie pitch bytes apart, which may be more than their width, so each is copied by
        // itself.
        const uint8_t* first = glyph->bitmap.buffer + row * glyph->bitmap.pitch;
        field.Distances.insert(field.Distances.end(), first, first + field.Width);
    }
    const auto ems = [](int texels) { return static_cast<float>(texels) / TexelsPerEm; };
    // FreeType counts bitmap_top upwards from the baseline to the top row, while Area starts at
    // the bottom: a top of 50 and a height of 60 put it at -10 texels.
    field.Area = {ems(glyph->bitmap_left), ems(glyph->bitmap_top - field.Height), ems(field.Width), ems(field.Height)};
    return field;
}

}
