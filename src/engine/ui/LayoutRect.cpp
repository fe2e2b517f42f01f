/*
 * Works out where a rectangle lies and how large it is from its anchors, pivot, position and size
 * delta. Setters store their value and end in Refresh, which moves the transform and, if the local
 * rectangle changed, tells the listeners and has the child rectangles refresh in turn. The size is
 * not stored: Size asks the parent for its own, and so on upwards.
 */
#include "engine/ui/LayoutRect.h"

#include "engine/ui/Layout.h"

namespace vessen::inline engine {

VESSEN_REGISTER(LayoutRect);

void LayoutRect::Describe(TypeInfo<LayoutRect>& type) {
    type.Field("Anchors", &LayoutRect::anchors).Field("Pivot", &LayoutRect::pivot);
    type.Field("AnchoredPosition", &LayoutRect::anchoredPosition).Field("SizeDelta", &LayoutRect::sizeDelta);
}

void LayoutRect::SetAnchors(const Vector2& min, const Vector2& max) {
    anchors = Vector4(min, max);
    Refresh();
}

void LayoutRect::SetPivot(const Vector2& value) {
    pivot = value;
    Refresh();
}

void LayoutRect::SetAnchoredPosition(const Vector2& value) {
    anchoredPosition = value;
    Refresh();
}

void LayoutRect::SetSizeDelta(const Vector2& value) {
    sizeDelta = value;
    Refresh();
}

Vector2 LayoutRect::AnchorSpan() const {
    // Anchors that coincide span nothing, so the parent is not asked and the climb through parent
    // sizes ends here.
    const Ref<LayoutRect> parent = AnchorMin() == AnchorMax() ? nullptr : Parent();
    return parent ? parent->Size() * (AnchorMax() - AnchorMin()) : Vector2();
}

Vector2 LayoutRect::Size() const {
    return AnchorSpan() + sizeDelta;
}

void LayoutRect::SetSize(int axis, float size) {
    // In a parent 200 wide, anchors 0.25 and 0.75 span 100, so a size of 120 stores 20.
    sizeDelta[axis] = size - AnchorSpan()[axis];
    Refresh();
}

void LayoutRect::SetInsetAndSize(int axis, float inset, float size) {
    // The axis number is also the edge's fraction: 0 for left, 1 for top. The anchors must meet
    // before SetSize, which subtracts their span.
    anchors[axis] = anchors[axis + 2] = static_cast<float>(axis);
    // Since y grows upwards, an inset from the top counts down: inset 10, height 40 and pivot 0.5
    // give -30.
    anchoredPosition[axis] = axis == 0 ? inset + size * pivot.x : -inset - size * (1.0f - pivot.y);
    SetSize(axis, size);
}

Rect LayoutRect::LocalRect() const {
    const Vector2 size = Size();
    return {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
}

Ref<LayoutRect> LayoutRect::Parent() const {
    const Ref<Transform> parent = GetTransform().Parent();
    return parent ? parent->GetComponent<LayoutRect>() : nullptr;
}

std::optional<Vector2> LayoutRect::Project(const Ray& ray) const {
    const Matrix4 toLocal = GetTransform().WorldToLocal();
    const Vector3 origin = MultiplyPoint(toLocal, ray.Origin), direction = MultiplyVector(toLocal, ray.Direction);
    // The ray meets z = 0 at -origin.z / direction.z, so a positive quotient means the plane lies
    // behind it; a zero direction.z means it runs parallel.
    if (direction.z == 0.0f || origin.z / direction.z > 0.0f)
        return std::nullopt;
    return Vector2(origin - direction * (origin.z / direction.z));
}

void LayoutRect::OnEnable() {
    Refresh();
    Layout::MarkForRebuild(*this);
}

void LayoutRect::OnDisable() {
    Layout::MarkForRebuild(*this);
}

void LayoutRect::Refresh() {
    Transform& transform = GetTransform();
    if (const Ref<LayoutRect> parent = Parent()) {
        const Rect around = parent->LocalRect();
        // The pivot picks the point between the anchors: 0.5 takes the middle of their span.
        const Vector2 anchor = around.Min() + around.Size() * glm::mix(AnchorMin(), AnchorMax(), pivot);
        if (const Vector3 position(anchor + anchoredPosition, transform.LocalPosition().z);
            position != transform.LocalPosition())
            transform.SetLocalPosition(position);
    }

    const Rect now = LocalRect();
    // The new rectangle is stored before anyone hears of it, so a Refresh that a listener sets off
    // stops here unless something changed again.
    if (std::exchange(announced, now) == now)
        return;
    ForEachEnabled<IRectListener>(GetGameObject(), [](IRectListener& listener) { listener.OnRectResized(); });
    ForEachChildRect(*this, [](LayoutRect& child) { child.Refresh(); });
}

}
