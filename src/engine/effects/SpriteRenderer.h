#pragma once

#include "engine/render/ProceduralRenderer.h"
#include "engine/text/VectorSprite.h"

namespace vessen::inline engine {

/// A sprite by itself in the world: a square about its object's origin, read from -Z.
class SpriteRenderer final : public ProceduralRenderer {
public:
    static void Describe(TypeInfo<SpriteRenderer>& type);

    Ref<VectorSprite> Sprite() const { return sprite; }
    void SetSprite(Ref<VectorSprite> value);
    /// Multiplies the sprite's own colours.
    const Color& GetColor() const { return color; }
    void SetColor(const Color& value);

private:
    void BuildMesh(MeshData& mesh) override;
    Ref<Material> DefaultMaterial() const override;

    Ref<VectorSprite> sprite;
    Color color = Color::White;
    float size = 1.0f;  ///< local units
};

}
