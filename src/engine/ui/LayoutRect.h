#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline engine {

enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
VESSEN_ENUM(Alignment, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
            LowerCenter, LowerRight);

/// 0, 0.5 or 1: how much of the spare room lies to the left (axis 0) or above (axis 1).
constexpr float AlignmentOnAxis(Alignment alignment, int axis) {
    return static_cast<float>(axis == 0 ? static_cast<int>(alignment) % 3 : static_cast<int>(alignment) / 3) * 0.5f;
}

/// For components that want to know when the rectangle on their object changes size, while they are enabled.
class IRectListener {
public:
    virtual void OnRectResized() = 0;

protected:
    ~IRectListener() = default;
};

/// A rectangle in its object's XY plane, seen from -Z. Under a parent that has one too it hangs from anchors, and sets
/// its object's local x and y; otherwise the transform alone places it.
class LayoutRect final : public Component {
public:
    static void Describe(TypeInfo<LayoutRect>& type);

    /// Fractions of the parent's rectangle, from its lower left corner.
    Vector2 AnchorMin() const { return {anchors.x, anchors.y}; }
    Vector2 AnchorMax() const { return {anchors.z, anchors.w}; }
    void SetAnchors(const Vector2& min, const Vector2& max);
    /// The fraction of itself at which the object's origin lies.
    const Vector2& Pivot() const { return pivot; }
    void SetPivot(const Vector2& value);
    /// From the anchors to the pivot.
    const Vector2& AnchoredPosition() const { return anchoredPosition; }
    void SetAnchoredPosition(const Vector2& value);
    /// What it measures more than its anchors span: its size, when they are one point.
    const Vector2& SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(const Vector2& value);

    Vector2 Size() const;
    void SetSize(int axis, float size);
    /// Anchors it to the parent's left edge (axis 0) or top edge (axis 1), so far inside.
    void SetInsetAndSize(int axis, float inset, float size);
    /// In its object's space.
    Rect LocalRect() const;
    Ref<LayoutRect> Parent() const;
    /// Where a world ray meets its plane, inside the rectangle or not, in its object's space.
    std::optional<Vector2> Project(const Ray& ray) const;

    void OnFieldsChanged() override { Refresh(); }

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override { Refresh(); }

    Vector2 AnchorSpan() const;
    /// Moves the object, and passes a change of size on to the listeners and the children.
    void Refresh();

    Vector4 anchors{0.5f};
    Vector2 pivot{0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta;
    Rect announced;
};

}
