/*
 * Rewords the text block on its object once, on waking, if a window's seat moves the headset.
 */
#include "engine/xr/WindowText.h"

#include "engine/ui/TextBlock.h"
#include "engine/xr/SimulatedHeadset.h"

namespace vessen::inline engine {

VESSEN_REGISTER(WindowText);

void WindowText::Describe(TypeInfo<WindowText>& type) {
    type.Field("Text", &WindowText::Text).Field("LeftHandedText", &WindowText::LeftHandedText);
}

void WindowText::Awake() {
    // A later change of main hand does not reach the block.
    if (const Ref<TextBlock> block = GetComponent<TextBlock>(); block && SimulatedHeadset::IsAtWindow())
        block->SetText(SimulatedHeadset::IsLeftHanded() && !LeftHandedText.empty() ? LeftHandedText : Text);
}

}
