#pragma once

#include "engine/render/Mesh.h"
#include "engine/text/RichText.h"

namespace vessen::inline engine {

/// A rectangle given in ems, at a pen.
inline Rect Placed(const Rect& ems, const Vector2& pen, float em) {
    return {pen.x + ems.x * em, pen.y + ems.y * em, ems.width * em, ems.height * em};
}

/// A rectangle with round corners, which the shader keeps sharp at any distance. Lengths are in local units.
struct RoundedBox {
    Rect Area;
    float Radius = 0.0f;
    Color Top, Bottom;
    float RimWidth = 0.0f;  ///< 0 fills it
    float Blur = 0.0f;      ///< how far its edge fades either way; not for a rim
};

/// Turns graphics into the quads of one mesh, for the shader "Interface".
class Painter {
public:
    explicit Painter(MeshData& mesh) : mesh(mesh) {}

    /// For what is painted next: the way into the mesh's space, its opacity, and the part of its own space that shows.
    void Begin(const Matrix4& toMesh, float alpha, const std::optional<Rect>& clip);

    void Fill(const Rect& area, const Color& color);
    void Box(const RoundedBox& box);
    /// `boldness` moves its edge outwards, in ems.
    void Glyph(const RichCharacter& character, const Vector2& pen, float em, const Color& color, float boldness = 0.0f);
    void Sprite(const VectorSprite& sprite, const Rect& area, const Color& color);

private:
    /// The shader knows these by their numbers.
    enum class Kind { Flat, Glyph, Sprite, Box, Rim };

    struct Quad {
        Kind Is;
        Rect Area;
        Color Top, Bottom;
        Rect Uv;
        Vector2 Parameters, HalfSize;
        float Slant = 0.0f, Baseline = 0.0f;
    };

    void Add(const Quad& quad);

    MeshData& mesh;
    Matrix4 toMesh;
    float alpha = 1.0f;
    std::optional<Rect> clip;
};

}
