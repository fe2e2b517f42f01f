#pragma once

#include "engine/ui/LayoutRect.h"
#include "engine/ui/Pointer.h"

namespace vessen::inline engine {

/// Lets a pointer drag its content up and down inside the content's parent, and lets it glide on. Content that fits
/// rests where its pivot says.
class ScrollView final : public Component, public IPointerHandler {
public:
    Ref<LayoutRect> Content;
    /// Optional. Spans as much of its parent's height as shows of the content, and is hidden when all does.
    Ref<LayoutRect> Thumb;
    float Velocity = 0.0f;         ///< local units a second; positive moves the content up
    float KeptPerSecond = 0.135f;  ///< the fraction of the velocity that is left after a second
    float DragThreshold = 12.0f;   ///< local units that a press may stray and still be a click

    static void Describe(TypeInfo<ScrollView>& type);

    bool OnPointer(PointerAction action, PointerEvent& event) override;

private:
    void FixedUpdate() override;
    void OnDisable() override { heldAt.reset(); }

    std::optional<float> HeightOf(const PointerEvent& event) const;
    void Drag(PointerEvent& event);
    /// As far as the content's ends allow.
    void ScrollBy(float distance);
    void PlaceThumb(float shownFraction, float fractionBelow);

    std::optional<float> heldAt;
};

}
