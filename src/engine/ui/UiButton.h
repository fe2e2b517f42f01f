/*
 * Turns a widget's click into an event that other code can subscribe to.
 */
#pragma once

#include "engine/ui/TextBlock.h"
#include "engine/ui/Widget.h"

namespace vessen::inline engine {

class UiButton final : public Widget {
public:
    Ref<TextBlock> Label;
    Event<> OnClick;

    static void Describe(TypeInfo<UiButton>& type);

private:
    void OnClicked() override { OnClick.Emit(); }
};

}
