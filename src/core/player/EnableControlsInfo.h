#pragma once

#include "core/player/ControllerModel.h"
#include "core/player/PlayerRig.h"

namespace vessen::inline core {

class HelpBubble;

/// Shows the controller that is in one hand, with labels on its buttons or with one of them lit.
class EnableControlsInfo final : public Component {
public:
    PlayerHand::Hand WhichHand = PlayerHand::Hand::Left;
    Ref<ControllerModel> DefaultControllerInfoPrefab, IndexControllerInfoPrefab, ViveControllerInfoPrefab;

    static void Describe(TypeInfo<EnableControlsInfo>& type);

    /// Empty until it is first needed.
    Ref<ControllerModel> ControllerInfo() const { return controllerInfo; }
    bool IsHighlightOn() const { return highlightOn; }
    bool IsControlDisplayOn() const { return controlDisplayOn; }

    void SetControlDisplay(bool enable);
    void SetControlHighlight(ControllerRegion region, bool enable);
    /// The bubble hovers ahead of the hand, with its line on the region.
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
