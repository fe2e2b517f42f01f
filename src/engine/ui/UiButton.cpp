/*
 * Registers the button and lists its label and click event as fields.
 */
#include "engine/ui/UiButton.h"

namespace vessen::inline engine {

VESSEN_REGISTER(UiButton);

void UiButton::Describe(TypeInfo<UiButton>& type) {
    type.Extends<Widget>().Field("Label", &UiButton::Label).Field("OnClick", &UiButton::OnClick);
}

}
