#pragma once

#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace vessen::inline engine {

/// What sets letters off from their background.
class TextStyle final : public Asset {
public:
    Color OutlineColor = Color::Clear;
    float OutlineWidth = 0.05f;  ///< ems, up to 0.1
    Color ShadowColor = Color::Clear;
    Vector2 ShadowOffset{0.04f, -0.05f};  ///< ems

    static void Describe(TypeInfo<TextStyle>& type);
};

/// Rich text, in a canvas or by itself in the world, read from -Z. It wraps, or is cut short, and is aligned inside
/// its object's LayoutRect; without one it is aligned about the origin and does neither.
class TextBlock final : public Graphic, public ILayoutElement {
public:
    static void Describe(TypeInfo<TextBlock>& type);

    const std::string& Text() const { return text; }
    /// Setting the same text again costs only the comparison.
    void SetText(std::string_view value);
    /// The height of an em in points, which are local units unless "UnitsPerPoint" says otherwise.
    float FontSize() const { return fontSize; }
    void SetFontSize(float value);
    void SetAlignment(Alignment value) { Change(alignment, value); }
    Ref<TextStyle> Style() const { return style; }
    void SetStyle(Ref<TextStyle> value) { Change(style, value); }

    /// The box around its lines, in its object's space.
    Rect TextBounds() const;

    LayoutSizes Measure(int axis) const override;
    void Paint(Painter& painter) const override;
    void OnFieldsChanged() override;

private:
    float Em() const { return fontSize * unitsPerPoint; }
    const TextLayout& Wrapped() const;
    void Assign(std::string value) { SetText(value); }

    std::string text;
    float fontSize = 0.05f;
    float unitsPerPoint = 1.0f;
    float lineSpacing = 1.0f;  ///< times the usual distance
    Alignment alignment = Alignment::MiddleCenter;
    bool wrap = true;
    /// Text that does not wrap ends with an ellipsis where it would run past its rect.
    bool ellipsis = false;
    Ref<TextStyle> style;

    mutable TextLayout layout;
    mutable bool parsed = false;
    mutable std::optional<float> shortenedTo;
};

}
