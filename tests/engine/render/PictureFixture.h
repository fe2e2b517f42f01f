/*
 * Sets up an offscreen engine in which a test places squares, takes pictures and compares colours.
 * Squares are loaded as scene objects and then given a position and a material. Each picture is
 * drawn anew from the shared view, so a change to the view or a square shows in the next one.
 */
#pragma once

#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "support/EngineTest.h"

namespace vessen::inline tests {

MATCHER_P(LooksLike, hex, "") {
    // The code must parse, as its result is dereferenced unchecked. Alpha is not compared, and
    // each other channel may be off by about 5 steps of 255.
    const Color difference = arg - *Color::FromHex(hex);
    *result_listener << "it is #" << arg.ToHex();
    return std::max({std::abs(difference.r), std::abs(difference.g), std::abs(difference.b)}) < 0.02f;
}

/// Looks from the origin along +Z, 90 degrees wide, at squares before a black background.
class PictureFixture : public EngineTest {
protected:
    static constexpr int Pixels = 64;

    PictureFixture() : EngineTest(DisplayMode::Offscreen) {}

    /// The fields of a material, without their braces.
    static Ref<Material> MaterialOf(std::string_view fields) {
        Ref<Material> material;
        Assets::ReadField(TypeOf<Ref<Material>>(), &material,
                          Value::Parse(fmt::format(R"({{"$type": "Material", {}}})", fields)));
        return material;
    }

    static Ref<Material> Flat(std::string_view hex, std::string_view blend = "Opaque") {
        return MaterialOf(
            fmt::format(R"("Shader": "Unlit", "Blend": "{}", "Properties": {{"_BaseColor": "{}"}})", blend, hex));
    }

    /// A square of 1 m that faces -Z.
    Ref<MeshRenderer> AddSquare(const Vector3& position, Ref<Material> material, bool isStatic = false) {
        // The count keeps names apart, since the square is looked up by its name below.
        const std::string name = fmt::format("Square{}", ++squares);
        LoadObjects(fmt::format(R"({{"name": "{}", "static": {}, "components": {{"MeshRenderer": {{
            "Mesh": {{"$type": "QuadMesh", "Size": 1}}}}}}}})",
                                name, isStatic),
                    name);
        const Ref<MeshRenderer> square = Find<MeshRenderer>(name);
        square->GetTransform().SetPosition(position);
        square->SetSharedMaterial(material);
        return square;
    }

    Image Shoot() { return Graphics::Capture(view, Pixels, Pixels, &stats); }

    /// What a new picture shows towards a point.
    Color Toward(const Vector3& point) {
        // Rows run downwards, hence the minus for y. The point (-1, 0, 2) has clip.x / clip.w =
        // -0.5 and lands on column 16, row 32.
        const Vector4 clip = view.WorldToClip() * Vector4(point, 1.0f);
        return Shoot().At(FloorToInt((1 + clip.x / clip.w) * Pixels / 2),
                          FloorToInt((1 - clip.y / clip.w) * Pixels / 2));
    }

    View view{.Background = Color::Black};
    RenderStats stats;
    int squares = 0;
};

}
