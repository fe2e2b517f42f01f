#pragma once

#include "core/player/RealPlayer.h"
#include "engine/xr/SimulatedHeadset.h"
#include "kappel/grabbables/KVRInteractable.h"
#include "support/ProfileTest.h"

namespace vessen::inline tests {

/// The player's real rig on a wide floor. Its hands begin level, 1.3 m up, 0.2 m to each side and 0.35 m ahead.
class TravelTest : public ProfileTest {
protected:
    void Begin(std::string_view objects = "") {
        LoadObjects(fmt::format(R"(
            {{"name": "Clock", "components": {{"LoopingManager": {{}}, "RecordingContextManager": {{}}, "AssistantAnimationManager": {{}}}}}},
            {{"template": "Assets/Core/Player/Player"}},
            {{"name": "Floor", "layer": "Ground", "position": [0, -0.5, 0], "components": {{"BoxCollider": {{"Size": [20, 1, 20]}}}}}}{}{})",
                                objects.empty() ? "" : ",", objects));
        Step(5);
    }

    SimulatedController& Left() { return headset->Body.Left; }
    SimulatedController& Right() { return headset->Body.Right; }
    static PlayerRig& Rig() { return *RealPlayer::Instance()->Rig; }
    static KVRHand& RightHand() { return *Rig().RightHand->GetComponent<KVRHand>(); }

    /// Puts the item into the hand, where it is.
    void Hold(SimulatedController& controller, Ref<PlayerHand> hand, std::string_view item) {
        controller.Grip = 1.0f;
        Step();
        if (KVRHand& kitHand = *hand->GetComponent<KVRHand>(); !kitHand.IsInteracting())
            kitHand.BeginInteraction(*Find<KVRInteractable>(item));
        Step(2);
    }
};

}
