/*
 * Fits rectangles by scaling them or by setting their aspect ratio. ScalingFitter does the whole
 * fit in SetDirty, from the sizes of the rectangle and its parent. PreferredSizeAspectRatioFitter
 * only works out a ratio and leaves the rest to its base class, so the ratio is set before each
 * base call.
 */
#include "utilities/layout/Fitters.h"

namespace vessen::inline utilities {

VESSEN_REGISTER(ScalingFitter);
VESSEN_REGISTER(PreferredSizeAspectRatioFitter);

void ScalingFitter::Describe(TypeInfo<ScalingFitter>& type) {
    type.Field("AspectMode", &ScalingFitter::aspectMode);
}

void ScalingFitter::SetAspectMode(Mode value) {
    if (std::exchange(aspectMode, value) != value)
        SetDirty();
}

void ScalingFitter::SetDirty() {
    if (!IsActiveAndEnabled())
        return;
    LayoutRect& rect = *GetComponent<LayoutRect>();
    rect.SetAnchors(Vector2(0.5f), Vector2(0.5f));
    rect.SetAnchoredPosition({});

    const Vector2 own = rect.SizeDelta();
    const std::optional<Vector2> parent = own.x > 0.0f && own.y > 0.0f ? ParentSize() : std::nullopt;
    // When either size is unusable, the last good scale stays, which is 1 at first.
    if (parent && parent->x != 0.0f && parent->y != 0.0f)
        currentScale = {Vector2(ChooseScale(*parent / own)), 1.0f};
    GetTransform().SetLocalScale(currentScale);
}

std::optional<Vector2> ScalingFitter::ParentSize() const {
    if (const Ref<LayoutRect> parent = GetComponent<LayoutRect>()->Parent())
        return parent->Size();
    Log::Warning("A ScalingFitter component exists on an object with no parent!");
    return std::nullopt;
}

float ScalingFitter::ChooseScale(const Vector2& ratios) const {
    // A 100 by 100 rectangle in a 200 by 100 parent has ratios 2 and 1: fitting takes 1, covering
    // takes 2.
    switch (aspectMode) {
    case Mode::FitInParent:
        return std::min(ratios.x, ratios.y);
    case Mode::EnvelopeParent:
        return std::max(ratios.x, ratios.y);
    }
    throw Error("The aspect mode {} is out of range.", EnumName(aspectMode));
}

void PreferredSizeAspectRatioFitter::SetLayout(int axis) {
    UpdateAspectRatio();
    AspectRatioFitter::SetLayout(axis);
}

void PreferredSizeAspectRatioFitter::OnRectResized() {
    UpdateAspectRatio();
    AspectRatioFitter::OnRectResized();
}

void PreferredSizeAspectRatioFitter::UpdateAspectRatio() {
    constexpr float LeastRatio = 0.001f, GreatestRatio = 1000.0f;
    // Zero over zero gives NaN and leaves the ratio alone. A positive width over a zero height
    // gives infinity, which is clamped to 1000.
    const float ratio = Layout::SizesOf(OwnRect(), 0).Preferred / Layout::SizesOf(OwnRect(), 1).Preferred;
    if (!std::isnan(ratio))
        SetAspectRatio(Clamp(ratio, LeastRatio, GreatestRatio));
}

}
