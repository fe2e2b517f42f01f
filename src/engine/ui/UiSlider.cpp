/*
 * Turns a pointer's place on the track into a value, and the value into anchors for the fill and
 * the handle. Every change passes through SetValueWithoutNotify, which clamps it; SetValue adds
 * the event.
 */
#include "engine/ui/UiSlider.h"

namespace vessen::inline engine {

VESSEN_REGISTER(UiSlider);

void UiSlider::Describe(TypeInfo<UiSlider>& type) {
    type.Extends<Widget>().Field("MinValue", &UiSlider::MinValue).Field("MaxValue", &UiSlider::MaxValue);
    type.Field("Value", &UiSlider::value).Field("OnValueChanged", &UiSlider::OnValueChanged);
    type.Field("Track", &UiSlider::Track).Field("Fill", &UiSlider::Fill).Field("Handle", &UiSlider::Handle);
    type.Method("SetValue", &UiSlider::SetValue);
}

void UiSlider::SetValue(float newValue) {
    const float before = value;
    SetValueWithoutNotify(newValue);
    // Compared after clamping, so pushing on past the end of the range raises no event.
    if (value != before)
        OnValueChanged.Emit(value);
}

void UiSlider::SetValueWithoutNotify(float newValue) {
    value = Clamp(newValue, MinValue, MaxValue);
    const float fraction = InverseLerp(MinValue, MaxValue, value);
    if (Fill)
        Fill->SetAnchors(Fill->AnchorMin(), {fraction, Fill->AnchorMax().y});
    // Both anchors get the same x, so the handle moves without stretching.
    if (Handle)
        Handle->SetAnchors({fraction, Handle->AnchorMin().y}, {fraction, Handle->AnchorMax().y});
}

bool UiSlider::OnPointer(PointerAction action, PointerEvent& event) {
    if ((action == PointerAction::Down || action == PointerAction::Drag) && IsInteractable())
        if (const std::optional<Vector2> point = Track->Project(event.Aim)) {
            const Rect track = Track->LocalRect();
            SetValue(Lerp(MinValue, MaxValue, InverseLerp(track.x, track.Max().x, point->x)));
        }
    // Drags stop here even while the slider is locked, so a scroll view above does not move. Down
    // still goes on to Widget, which records the press.
    const bool drags =
        action == PointerAction::BeginDrag || action == PointerAction::Drag || action == PointerAction::EndDrag;
    return drags || Widget::OnPointer(action, event);
}

}
