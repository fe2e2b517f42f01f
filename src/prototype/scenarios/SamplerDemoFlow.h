#pragma once

#include "core/coroutines/CoroutineBehaviour.h"
#include "engine/audio/EventInstance.h"

namespace vessen::inline core {
class AssistantTool;
class CloningTool;
class EnableControlsInfo;
class PlayerRig;
class RealPlayer;
}

namespace vessen::inline game {
class DialogueScroller;
}

namespace vessen::inline prototype {

/// The sampler demo: teaches cloning one step at a time, with the buttons lit on the controllers, and warns when the
/// player tries to teleport or summon while recording.
class SamplerDemoFlow final : public CoroutineBehaviour {
public:
    static constexpr std::string_view TeleportWarning = "You cannot teleport while recording a clone.";
    static constexpr std::string_view SummonWarning = "You cannot summon while recording a clone.";

    static void Describe(TypeInfo<SamplerDemoFlow>& type);

private:
    void Awake() override;
    void OnDisable() override;

    Routine Sequence();
    Routine Narrate(std::string line);
    Routine Instruct(std::string line);
    void Warn(std::string_view text);

    Ref<DialogueScroller> d;
    Ref<RealPlayer> realPlayer;
    Ref<PlayerRig> playerRig;
    Ref<EnableControlsInfo> controlsInfoLeft, controlsInfoRight;
    Ref<CloningTool> cloningTool;
    Ref<AssistantTool> assistantTool;
    Subscription subscribeTeleportDuringClone;
    EventInstance demoMusic;
};

}
