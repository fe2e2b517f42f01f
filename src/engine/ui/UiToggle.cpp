/*
 * Keeps a check graphic in step with a flag, and raises the event only when SetOn really changes
 * it.
 */
#include "engine/ui/UiToggle.h"

namespace vessen::inline engine {

VESSEN_REGISTER(UiToggle);

void UiToggle::Describe(TypeInfo<UiToggle>& type) {
    type.Extends<Widget>().Field("IsOn", &UiToggle::isOn).Field("Check", &UiToggle::Check);
    type.Field("OnValueChanged", &UiToggle::OnValueChanged).Method("SetOn", &UiToggle::SetOn);
}

void UiToggle::SetOn(bool value) {
    if (isOn == value)
        return;
    // State and graphic are updated first, so listeners already see the new value.
    SetOnWithoutNotify(value);
    OnValueChanged.Emit(value);
}

void UiToggle::SetOnWithoutNotify(bool value) {
    isOn = value;
    if (Check)
        Check->SetEnabled(value);
}

}
