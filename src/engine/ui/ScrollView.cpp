/*
 * Scrolls content vertically inside its parent, by drag and then by glide. BeginDrag notes the
 * height at which the pointer holds the content, Drag moves it and averages a velocity, and
 * EndDrag lets go, after which FixedUpdate spends that velocity. Both ways go through ScrollBy,
 * which keeps the content within its ends and updates the thumb.
 */
#include "engine/ui/ScrollView.h"

namespace vessen::inline engine {

VESSEN_REGISTER(ScrollView);

void ScrollView::Describe(TypeInfo<ScrollView>& type) {
    type.Field("Content", &ScrollView::Content).Field("Thumb", &ScrollView::Thumb);
    type.Field("KeptPerSecond", &ScrollView::KeptPerSecond).Field("DragThreshold", &ScrollView::DragThreshold);
}

bool ScrollView::OnPointer(PointerAction action, PointerEvent& event) {
    switch (action) {
    case PointerAction::BeginDrag:
        // If the ray misses the plane this stays empty, and the whole drag then moves nothing.
        heldAt = HeightOf(event);
        event.Scrolled = false;
        Velocity = 0.0f;
        return true;
    case PointerAction::Drag:
        Drag(event);
        return true;
    case PointerAction::EndDrag:
        heldAt.reset();
        return true;
    default:
        // Drags go to whatever took the press.
        return action == PointerAction::Down;
    }
}

std::optional<float> ScrollView::HeightOf(const PointerEvent& event) const {
    // Measured in the parent's space, which stays still while the content moves.
    const std::optional<Vector2> point = Content->Parent()->Project(event.Aim);
    return point ? std::optional(point->y) : std::nullopt;
}

void ScrollView::Drag(PointerEvent& event) {
    const std::optional<float> height = HeightOf(event);
    if (!height || !heldAt || Content->Size().y <= Content->Parent()->Size().y)
        return;
    const float distance = *height - *heldAt;
    event.Scrolled |= std::abs(distance) > DragThreshold;
    if (!event.Scrolled)
        return;
    // Moved on only once the press counts as a scroll, so that small steps add up from where it
    // began until they pass the threshold.
    heldAt = height;
    // Averaged, so that one tremor of the hand at the release does not fling it.
    constexpr float Smoothing = 0.2f;
    // Each pass takes a fifth of the new speed: from rest, a steady 100 gives 20, then 36.
    if (Time::DeltaTime() > 0.0f)
        Velocity = Lerp(Velocity, distance / Time::DeltaTime(), Smoothing);
    ScrollBy(distance);
}

void ScrollView::FixedUpdate() {
    constexpr float Stillness = 0.01f;  ///< local units a second
    // Called even with a distance of 0, so that content or a view that changed size is brought
    // back within its ends and the thumb follows.
    ScrollBy(heldAt ? 0.0f : Velocity * Time::DeltaTime());
    // The power makes the decay independent of the step: two steps of half a second keep as much
    // as one of a whole second.
    if (!heldAt)
        Velocity = std::abs(Velocity) < Stillness ? 0.0f : Velocity * std::pow(KeptPerSecond, Time::DeltaTime());
}

void ScrollView::ScrollBy(float distance) {
    const Rect view = Content->Parent()->LocalRect(), content = Content->LocalRect();
    const float hidden = content.height - view.height;
    // How much content lies under the view's lower edge: with the view's bottom at -50 and the
    // content's at -80, 30.
    const float below = view.y - (Content->GetTransform().LocalPosition().y + content.y);
    // Moving the content up leaves less below. Content that fits has a negative `hidden`: 60 in a
    // view of 100 with pivot 1 wants -40, which brings the tops together.
    const float wanted = hidden > 0.0f ? Clamp(below - distance, 0.0f, hidden) : hidden * Content->Pivot().y;
    if (constexpr float Tolerance = 1e-3f; std::abs(below - wanted) > Tolerance)
        Content->SetAnchoredPosition(Content->AnchoredPosition() + Vector2(0, below - wanted));

    if (Thumb)
        Thumb->GetGameObject().SetActive(hidden > 0.0f);
    // A view of 100 over content of 400 with 150 below it puts the thumb's anchors at 0.375 and
    // 0.625.
    if (Thumb && hidden > 0.0f)
        PlaceThumb(view.height / content.height, wanted / content.height);
}

void ScrollView::PlaceThumb(float shownFraction, float fractionBelow) {
    Thumb->SetAnchors({Thumb->AnchorMin().x, fractionBelow}, {Thumb->AnchorMax().x, fractionBelow + shownFraction});
}

}
