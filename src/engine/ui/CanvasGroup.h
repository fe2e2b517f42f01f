#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline engine {

/// Fades, locks or clips the interface on and below its object, while it is enabled.
class CanvasGroup final : public Component {
public:
    /// Whether the widgets answer pointers, and whether a pointer's ray stops here at all.
    bool Interactable = true, BlocksRaycasts = true;

    static void Describe(TypeInfo<CanvasGroup>& type);

    float Alpha() const { return alpha; }
    void SetAlpha(float value);
    /// Whether only what lies inside its object's LayoutRect shows and can be pointed at.
    bool Clips() const { return clips; }

    void OnFieldsChanged() override;

private:
    void OnEnable() override { OnFieldsChanged(); }
    void OnDisable() override { OnFieldsChanged(); }

    float alpha = 1.0f;
    bool clips = false;
};

}
