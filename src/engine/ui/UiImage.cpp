/*
 * Paints either a sprite or a rounded box with a shadow and a border. Once a sprite is set, the
 * radius, shading, border and shadow have no effect.
 */
#include "engine/ui/UiImage.h"

#include "engine/ui/Painter.h"

namespace vessen::inline engine {

VESSEN_REGISTER(UiImage);

void UiImage::Describe(TypeInfo<UiImage>& type) {
    type.Extends<Graphic>().Field("Sprite", &UiImage::sprite);
    type.Field("Radius", &UiImage::radius).Field("Shading", &UiImage::shading);
    type.Field("BorderWidth", &UiImage::borderWidth).Field("BorderColor", &UiImage::borderColor);
    type.Field("ShadowColor", &UiImage::shadowColor).Field("ShadowOffset", &UiImage::shadowOffset);
    type.Field("ShadowBlur", &UiImage::shadowBlur);
}

void UiImage::Paint(Painter& painter) const {
    const Rect area = LocalRect();
    if (sprite) {
        const float side = std::min(area.width, area.height);
        // The square takes the shorter side, so a 200 x 80 area shows the sprite 80 x 80 in its
        // middle.
        painter.Sprite(*sprite, Placed({-0.5f, -0.5f, 1, 1}, area.Center(), side), Tinted(GetColor()));
        return;
    }

    const auto paintShaded = [&](const Color& top, float rimWidth) {
        // Shading of 0.25 leaves the bottom 75% of the top's colour, at the top's own alpha.
        painter.Box({area, radius, top, (top * (1.0f - shading)).WithAlpha(top.a), rimWidth});
    };
    // Painted back to front: shadow, fill, then border.
    painter.Box({Placed(area, shadowOffset, 1.0f), radius, shadowColor, shadowColor, 0.0f, shadowBlur});
    paintShaded(Tinted(GetColor()), 0.0f);
    if (borderWidth > 0.0f)
        paintShaded(Tinted(borderColor), borderWidth);
}

}
