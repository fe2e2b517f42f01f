/*
 * Short pieces of dialogue that break in when something happens in the game. The base class holds
 * the script they share: wait for the condition, give way if another scene is playing, pause, then
 * play the asset. Each subclass supplies only its Condition, as a coroutine that finishes when its
 * event has come.
 */
#include "game/story/ChipIn.h"

#include "core/player/RealPlayer.h"
#include "game/dialogue/DialogueManager.h"
#include "game/plants/WaterFruit.h"
#include "game/platforms/Platform.h"
#include "game/platforms/PlatformTransition.h"
#include "kappel/hands/KVRHand.h"
#include "utilities/physics/TriggerStreams.h"

namespace vessen::inline game {

VESSEN_REGISTER(ChipIn0);
VESSEN_REGISTER(ChipIn6);
VESSEN_REGISTER(ChipIn11);
VESSEN_REGISTER(ChipInWaitForPlatform);

void ChipIn::Describe(TypeInfo<ChipIn>& type) {
    type.Extends<Flow>()
        .Field("ChipInAsset", &ChipIn::ChipInAsset)
        .Field("PauseBeforeChipIn", &ChipIn::PauseBeforeChipIn);
}

Routine ChipIn::FlowScript() {
    co_await Condition();
    // Checked once: a scene that begins during the pause is waited for instead.
    const Ref<DialogueManager> dialogue = DialogueManager::Instance();
    // Giving way ends the script without playing the asset, and nothing here tries again.
    if (!dialogue->IsNotPlayingScene())
        co_return;
    co_await WaitUtils::WaitForSecondsFixed(PauseBeforeChipIn);
    co_await dialogue->PlayScene(ChipInAsset);
}

Routine ChipIn0::Condition() {
    // The end of whichever audio log finishes first will do; its identity is not checked.
    return WaitForFirst(DialogueManager::Instance()->OnAudioLogFinish);
}

void ChipIn6::Describe(TypeInfo<ChipIn6>& type) {
    type.Extends<ChipIn>().Field("TriggerArea", &ChipIn6::TriggerArea);
}

Routine ChipIn6::Condition() {
    // Only the player's head counts, so a hand or a thrown object entering the area does not end
    // the wait.
    return WaitForFirst<Ref<Collider>>(TriggerStreams::Of(*TriggerArea).OnEnter,
                                       [](const Ref<Collider>& other) { return other && IsPlayerHead(*other); });
}

Routine ChipIn11::Condition() {
    // Either hand: one flag, set from the first grab of a water fruit by either.
    const auto grabbed = std::make_shared<bool>(false);
    // These live in the coroutine's frame: they stay subscribed through the wait below and are
    // dropped when the condition is met.
    std::vector<ScopedSubscription> listening;
    const PlayerRig& rig = *RealPlayer::Instance()->Rig;
    // A hand without a KVRHand is passed over; the other one can still meet the condition.
    for (const Ref<PlayerHand>& hand : {rig.LeftHand, rig.RightHand})
        if (const Ref<KVRHand> kit = hand->GetComponent<KVRHand>())
            listening.emplace_back(kit->OnBeginInteraction.Subscribe([grabbed](const Ref<KVRInteractable>& held) {
                // The search goes up through the parents, so taking hold of a part of the fruit
                // counts as well.
                if (held && held->GetComponentInParent<WaterFruit>())
                    *grabbed = true;
            }));
    co_await WaitUtils::WaitUntilFixed([grabbed] { return *grabbed; });
}

void ChipInWaitForPlatform::Describe(TypeInfo<ChipInWaitForPlatform>& type) {
    type.Extends<ChipIn>().Field("WaitFor", &ChipInWaitForPlatform::WaitFor);
}

Routine ChipInWaitForPlatform::Condition() {
    // The wanted platform is matched by name, copied when the wait is set up. An arrival that
    // finished before then is not noticed.
    return WaitForFirst<Ref<Platform>>(
        PlatformTransition::Instance()->PlatformFinishedTransitionIn,
        [name = WaitFor.Name()](const Ref<Platform>& room) { return room && room->Name() == name; });
}

}
