/*
 * Turns areas, rounded boxes, glyphs and sprites into quads appended to one mesh. Begin sets the
 * matrix, opacity and clip, which hold for what is painted until the next Begin. Each shape fills
 * in a Quad and hands it to Add, which clips it, drops it if nothing would show, and writes four
 * vertices and six indices.
 */
#include "engine/ui/Painter.h"

#include "engine/system/Service.h"
#include "engine/text/Font.h"
#include "engine/text/TextAtlas.h"

namespace vessen::inline engine {

namespace {

constexpr float ItalicSlant = 0.2f;

/// The atlas keeps a picture's top row first.
Rect Upright(const Rect& place) {
    // The negative height turns the picture over: a place at y 0.2 with height 0.1 is read from
    // 0.3 at the quad's bottom to 0.2 at its top.
    return {place.x, place.y + place.height, place.width, -place.height};
}

}

void Painter::Begin(const Matrix4& newToMesh, float newAlpha, const std::optional<Rect>& newClip) {
    toMesh = newToMesh;
    alpha = newAlpha;
    clip = newClip;
}

void Painter::Fill(const Rect& area, const Color& color) {
    Add({Kind::Flat, area, color, color});
}

void Painter::Box(const RoundedBox& box) {
    const Vector2 half = box.Area.Size() * 0.5f;
    const float shorter = std::min(half.x, half.y);
    if (shorter <= 0.0f)
        return;
    // The quad reaches past the box, to leave room for its smoothed edge.
    const Vector2 reach = half + box.Blur + shorter * 0.1f;
    const Rect around{-reach.x, -reach.y, reach.x * 2.0f, reach.y * 2.0f};
    const bool rim = box.RimWidth > 0.0f;
    // A radius beyond half the shorter side is cut to it: a box of 100 by 20 with radius 30 gets
    // 10. The second number is the rim's width or the blur, and the kind tells which.
    const Vector2 shape(std::min(box.Radius, shorter), rim ? box.RimWidth : box.Blur);
    // The texture coordinates hold the position relative to the box's centre, in local units,
    // rather than a place in the atlas.
    Add({rim ? Kind::Rim : Kind::Box, Placed(around, box.Area.Center(), 1.0f), box.Top, box.Bottom, around, shape,
         half});
}

void Painter::Glyph(const RichCharacter& character, const Vector2& pen, float em, const Color& color, float boldness) {
    const TextAtlas::Glyph& glyph = Service<TextAtlas>().Find(character.Code);
    if (glyph.Place.width == 0.0f)
        return;
    // The letter's edge lies at 0.5, and boldness lowers that threshold: a boldness of half the
    // spread gives 0.25.
    const float edge = 0.5f - 0.5f * boldness / Font::Spread;
    Add({Kind::Glyph, Placed(glyph.Area, pen, em * character.Scale), color, color, Upright(glyph.Place),
         Vector2(edge, 0), Vector2(), character.Italic ? ItalicSlant : 0.0f, pen.y});
}

void Painter::Sprite(const VectorSprite& sprite, const Rect& area, const Color& color) {
    Add({Kind::Sprite, area, color, color, Upright(Service<TextAtlas>().Find(sprite))});
}

void Painter::Add(const Quad& quad) {
    const Rect& window = clip ? *clip : quad.Area;
    const Vector2 low = glm::max(quad.Area.Min(), window.Min()), high = glm::min(quad.Area.Max(), window.Max());
    // This also drops areas without width or height, by which the fraction below would divide.
    if (low.x >= high.x || low.y >= high.y || std::max(quad.Top.a, quad.Bottom.a) * alpha <= 0.0f)
        return;

    const auto first = static_cast<uint32_t>(mesh.Positions.size());
    for (const Vector2& corner : {low, Vector2(low.x, high.y), high, Vector2(high.x, low.y)}) {
        // Measured in the whole quad, not the clipped part, so a clip cuts the picture and the
        // gradient without squeezing them: a quad from 0 to 10 clipped at 4 starts at 0.4.
        const Vector2 fraction = (corner - quad.Area.Min()) / quad.Area.Size();
        const Color color = Lerp(quad.Bottom, quad.Top, fraction.y);
        mesh.Positions.push_back(
            MultiplyPoint(toMesh, {corner.x + quad.Slant * (corner.y - quad.Baseline), corner.y, 0}));
        mesh.Colors.push_back(color.WithAlpha(color.a * alpha));
        mesh.Uvs.push_back(quad.Uv.Min() + quad.Uv.Size() * fraction);
        // The interface is not lit, so these two carry the quad's shape.
        mesh.Normals.emplace_back(static_cast<float>(quad.Is), quad.Parameters);
        mesh.LightmapUvs.push_back(quad.HalfSize);
    }
    for (const uint32_t corner : {0, 1, 2, 0, 2, 3})
        mesh.Indices.push_back(first + corner);
}

}
