#pragma once

#include "core/player/ControllerModel.h"
#include "core/player/PlayerRig.h"

namespace vessen::inline core {

class HelpBubble;

/// Shows the controller that is in one hand, with labels on its buttons or with one of them lit.
class EnableControlsInfo final : public Component {
public:
    /// m to the hand's side, up and ahead of the eyes, where a button's bubble stands in the window, and its size
    /// there: nearer than a hand in a headset, so smaller, for the same size in the view.
    static constexpr Vector3 WindowBubbleOffset{0.2f, -0.21f, 0.55f};
    static constexpr float WindowBubbleScale = 0.65f;

    PlayerHand::Hand WhichHand = PlayerHand::Hand::Left;
    Ref<ControllerModel> DefaultControllerInfoPrefab, IndexControllerInfoPrefab, ViveControllerInfoPrefab;

    static void Describe(TypeInfo<EnableControlsInfo>& type);

    /// Empty until it is first needed.
    Ref<ControllerModel> ControllerInfo() const { return controllerInfo; }
    bool IsHighlightOn() const { return highlightOn; }
    bool IsControlDisplayOn() const { return controlDisplayOn; }

    void SetControlDisplay(bool enable);
    void SetControlHighlight(ControllerRegion region, bool enable);
    /// The bubble hovers ahead of the hand, or in the window beside the view's middle, with its line on the region.
    Ref<HelpBubble> ShowButtonHelpBubble(ControllerRegion region, Ref<GameObject> prefab);
    Ref<HelpBubble> ShowButtonHelpBubble(ControllerRegion region, std::string_view helpText);
    void HandleFocusChange(bool hasFocus);

private:
    ControllerModel& Model();
    void UpdateVisibility();

    Ref<ControllerModel> controllerInfo;
    bool highlightOn = false;
    bool controlDisplayOn = false;
    bool visible = false;
};

}
