/*
 * Draws a vector sprite as one quad whose picture comes from the shared text atlas. The setters
 * mark the mesh dirty only when a value really changes, and BuildMesh then looks up the sprite's
 * place and binds the atlas texture.
 */
#include "engine/effects/SpriteRenderer.h"

#include "engine/assets/Assets.h"
#include "engine/effects/EffectMesh.h"
#include "engine/system/Service.h"
#include "engine/text/TextAtlas.h"

namespace vessen::inline engine {

VESSEN_REGISTER(SpriteRenderer);

void SpriteRenderer::Describe(TypeInfo<SpriteRenderer>& type) {
    type.Extends<Renderer>()
        .Field("Sprite", &SpriteRenderer::sprite)
        .Field("Color", &SpriteRenderer::color)
        .Field("Size", &SpriteRenderer::size);
}

void SpriteRenderer::SetSprite(Ref<VectorSprite> value) {
    if (std::exchange(sprite, value) != value)
        MarkDirty();
}

void SpriteRenderer::SetColor(const Color& value) {
    if (std::exchange(color, value) != value)
        MarkDirty();
}

void SpriteRenderer::BuildMesh(MeshData& mesh) {
    // Without a sprite the mesh gets no quad.
    if (!sprite)
        return;
    TextAtlas& atlas = Service<TextAtlas>();
    // The place is passed on upside down: one at y 0.25 with height 0.5 starts at 0.75 and runs
    // back to 0.25.
    const Rect place = atlas.Find(*sprite);
    atlas.Commit();
    Properties().SetTexture("_SpriteMap", atlas.SpriteTexture());
    // The atlas keeps a picture's top row first.
    AddQuad(mesh, {}, Axis::Right * (size / 2), Axis::Up * (size / 2), color,
            {place.x, place.y + place.height, place.width, -place.height});
}

Ref<Material> SpriteRenderer::DefaultMaterial() const {
    return Assets::Load<Material>("Assets/Effects/Materials/Sprite");
}

}
