/*
 * Declares a two-state widget that flips at each accepted click.
 */
#pragma once

#include "engine/ui/Widget.h"

namespace vessen::inline engine {

class UiToggle final : public Widget {
public:
    /// Enabled while it is on.
    Ref<Graphic> Check;
    Event<bool> OnValueChanged;

    static void Describe(TypeInfo<UiToggle>& type);

    bool IsOn() const { return isOn; }
    void SetOn(bool value);
    void SetOnWithoutNotify(bool value);

private:
    // Brings the check into line with the starting state without raising the event.
    void Awake() override { SetOnWithoutNotify(isOn); }
    void OnClicked() override { SetOn(!isOn); }

    bool isOn = false;
};

}
