#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline engine {
class Collider;
}

namespace vessen::inline core {
class PlayerRig;
}

namespace vessen::inline kappel {
class KVRInteractableItem;
}

namespace vessen::inline game {
class DialogueSceneAsset;
class DialogueScroller;
}

namespace vessen::inline prototype {

/// The early intro: teaches teleporting and grabbing on the way from the starting area through the door, and then
/// opens the hub.
class IntroSequence final : public Component {
public:
    static constexpr std::string_view NextScene = "Assets/Game/Main";

    Ref<DialogueScroller> Dialogue;
    Ref<DialogueSceneAsset> TeleportTutorialStart, TeleportTutorialFinish;
    Ref<Collider> StartingArea;
    Ref<DialogueSceneAsset> GrabTutorialStart, GrabTutorialFinish;
    Ref<Collider> EntranceApproach, EntranceInterior;
    Ref<DialogueSceneAsset> DoorHandleGrabDialogue;
    Ref<KVRInteractableItem> DoorHandle;
    Ref<Collider> LevelTransitionTrigger;

    static void Describe(TypeInfo<IntroSequence>& type);

private:
    void Awake() override;

    Routine Sequence();
    void Play(const Ref<DialogueSceneAsset>& scene, std::function<void()> onFinished = {});

    Ref<PlayerRig> realPlayerRig;
};

/// Until the first head, the player's or a clone's, that passes the trigger's edge in that direction.
Routine WaitForHeadEntering(const Ref<Collider>& trigger);
Routine WaitForHeadLeaving(const Ref<Collider>& trigger);

}
