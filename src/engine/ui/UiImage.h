#pragma once

#include "engine/text/VectorSprite.h"
#include "engine/ui/Graphic.h"

namespace vessen::inline engine {

/// Fills its object's LayoutRect with its colour, as a rounded box; or shows a sprite, as large as fits, times it.
class UiImage final : public Graphic {
public:
    static void Describe(TypeInfo<UiImage>& type);

    Ref<VectorSprite> Sprite() const { return sprite; }
    void SetSprite(Ref<VectorSprite> value) { Change(sprite, value); }

    void Paint(Painter& painter) const override;

private:
    Ref<VectorSprite> sprite;
    float radius = 0.0f;   ///< local units, as are the widths and offsets below
    float shading = 0.0f;  ///< how much darker the bottom is than the top, 0 to 1
    float borderWidth = 0.0f;
    Color borderColor = Color::Clear;
    Color shadowColor = Color::Clear;
    Vector2 shadowOffset;
    float shadowBlur = 0.0f;
};

}
