#pragma once

#include "engine/assets/Asset.h"

namespace vessen::inline engine {

/// One shape of a sprite, on a page of 100 by 100 whose origin is at the top left. Give one of the first three.
struct SpriteLayer {
    /// Absolute commands: "M x y", "L x y", "Q cx cy x y", "C cx cy cx cy x y" and "Z".
    std::string Path;
    std::optional<Vector4> Ellipse;  ///< centre x and y, radius x and y
    std::optional<Rect> Box;
    float Turn = 0.0f;  ///< degrees clockwise about the shape's middle
    Color Fill = Color::Clear;
    /// The fill shades into this towards the shape's bottom.
    std::optional<Color> FillBottom;
    /// A line along the edge, with round ends and corners.
    Color Stroke = Color::Clear;
    float StrokeWidth = 4.0f;  ///< page units

    static void Describe(TypeInfo<SpriteLayer>& type);
};

/// A small picture of coloured shapes, painted first to last, for images and for the sprite tag of rich text.
class VectorSprite final : public Asset {
public:
    std::vector<SpriteLayer> Layers;

    static void Describe(TypeInfo<VectorSprite>& type);
    /// The one that `<sprite name="X">` means: "Assets/Resources/Sprites/X". Empty when there is none.
    static Ref<VectorSprite> Named(std::string_view name);

    /// A square of sRGB colours premultiplied by their alpha, top row first.
    std::vector<Color> Rasterise(int side) const;

private:
    void OnLoaded() override;
};

}
