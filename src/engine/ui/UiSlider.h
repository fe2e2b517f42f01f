#pragma once

#include "engine/ui/Widget.h"

namespace vessen::inline engine {

/// Picks a number by a press or a drag along a track, from left to right.
class UiSlider final : public Widget {
public:
    float MinValue = 0.0f, MaxValue = 1.0f;
    Ref<LayoutRect> Track;
    /// Children of the track, whose anchors follow the value.
    Ref<LayoutRect> Fill, Handle;
    Event<float> OnValueChanged;

    static void Describe(TypeInfo<UiSlider>& type);

    float GetValue() const { return value; }
    /// Both keep it within its range.
    void SetValue(float newValue);
    void SetValueWithoutNotify(float newValue);

    bool OnPointer(PointerAction action, PointerEvent& event) override;

private:
    void Awake() override { SetValueWithoutNotify(value); }

    float value = 0.0f;
};

}
