/*
 * Runs the intro as one coroutine that alternates a line of dialogue with a wait for the player's
 * next move. Play does not hold the sequence up, so progress depends on where the head goes and
 * what is grabbed, not on the dialogue ending. Each wait subscribes only when the sequence gets to
 * it, so a step done earlier does not count and has to be done again.
 */
#include "prototype/scenarios/IntroSequence.h"

#include "core/assistants/AssistantTool.h"
#include "core/assistants/CloningTool.h"
#include "core/coroutines/WaitUtils.h"
#include "core/player/PlayerRig.h"
#include "core/player/RealPlayer.h"
#include "core/travel/TeleportTool.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "game/dialogue/DialogueSceneAsset.h"
#include "game/dialogue/DialogueScroller.h"
#include "kappel/grabbables/KVRInteractableItem.h"
#include "utilities/physics/TriggerStreams.h"

namespace vessen::inline prototype {

namespace {

// A missing rig or tool is passed over, so the sequence also runs with a player that lacks some of
// them.
template <class T>
void EnableTool(const Ref<PlayerRig>& rig, bool enabled) {
    if (rig)
        if (const Ref<T> tool = rig->GetComponent<T>())
            tool->SetEnabled(enabled);
}

/// Until the first value of the signal that matches. An absent source is waited for forever.
template <class T>
Routine WaitForFirst(const Signal<T>* stream, std::function<bool(const T&)> matches) {
    // Shared by the callback and the wait condition, which each hold their own copy of the
    // pointer.
    const auto seen = std::make_shared<bool>(false);
    // Lives in the coroutine's frame, so the subscription ends with the wait.
    ScopedSubscription subscription;
    if (stream)
        subscription = stream->Subscribe([seen, matches](const T& value) {
            if (matches(value))
                *seen = true;
        });
    co_await WaitUtils::WaitUntilFixed([seen] { return *seen; });
}

bool IsHead(const Ref<Collider>& collider) {
    // Looks at the collider's own object only, so a hand or another part of the player does not
    // count.
    return collider && collider->GetComponent<PlayerHead>();
}

}

Routine WaitForHeadEntering(const Ref<Collider>& trigger) {
    // A missing trigger is passed on as a null stream, so the sequence stops at that step instead
    // of skipping it.
    return WaitForFirst<Ref<Collider>>(trigger ? &TriggerStreams::Of(*trigger).OnEnter : nullptr, IsHead);
}

Routine WaitForHeadLeaving(const Ref<Collider>& trigger) {
    return WaitForFirst<Ref<Collider>>(trigger ? &TriggerStreams::Of(*trigger).OnExit : nullptr, IsHead);
}

VESSEN_REGISTER(IntroSequence);

void IntroSequence::Describe(TypeInfo<IntroSequence>& type) {
    type.Field("Dialogue", &IntroSequence::Dialogue)
        .Field("TeleportTutorialStart", &IntroSequence::TeleportTutorialStart)
        .Field("TeleportTutorialFinish", &IntroSequence::TeleportTutorialFinish)
        .Field("StartingArea", &IntroSequence::StartingArea)
        .Field("GrabTutorialStart", &IntroSequence::GrabTutorialStart)
        .Field("GrabTutorialFinish", &IntroSequence::GrabTutorialFinish)
        .Field("EntranceApproach", &IntroSequence::EntranceApproach)
        .Field("EntranceInterior", &IntroSequence::EntranceInterior)
        .Field("DoorHandleGrabDialogue", &IntroSequence::DoorHandleGrabDialogue)
        .Field("DoorHandle", &IntroSequence::DoorHandle)
        .Field("LevelTransitionTrigger", &IntroSequence::LevelTransitionTrigger);
}

void IntroSequence::Awake() {
    if (const Ref<RealPlayer> player = FindObjectOfType<RealPlayer>())
        realPlayerRig = player->Rig;
    StartCoroutine(Sequence());
}

// Runs onFinished at once when there is nothing to play. The teleport tool is switched on through
// this callback, so without that a missing scene would leave the player unable to teleport.
void IntroSequence::Play(const Ref<DialogueSceneAsset>& scene, std::function<void()> onFinished) {
    if (Dialogue && scene)
        Dialogue->PlayDialogueScene(scene, std::move(onFinished));
    else if (onFinished)
        onFinished();
}

Routine IntroSequence::Sequence() {
    // All three go off before the first wait, so none can be used during the opening pause. Only
    // the teleport tool is switched on again by this sequence.
    EnableTool<TeleportTool>(realPlayerRig, false);
    EnableTool<CloningTool>(realPlayerRig, false);
    EnableTool<AssistantTool>(realPlayerRig, false);
    co_await WaitUtils::WaitForSecondsFixed(3.0f);

    // The tool comes on when the dialogue ends, but the wait below starts right away, so walking
    // out of the area also moves the intro on.
    Play(TeleportTutorialStart, [rig = realPlayerRig] { EnableTool<TeleportTool>(rig, true); });
    co_await WaitForHeadLeaving(StartingArea);

    Play(TeleportTutorialFinish);
    co_await WaitForHeadEntering(EntranceApproach);

    Play(GrabTutorialStart);
    co_await WaitForHeadEntering(EntranceInterior);

    Play(GrabTutorialFinish);
    // Any grab of the handle will do, so the condition accepts every value.
    co_await WaitForFirst<Unit>(DoorHandle ? &DoorHandle->OnBeginInteraction : nullptr,
                                [](const Unit&) { return true; });

    Play(DoorHandleGrabDialogue);
    co_await WaitForHeadEntering(LevelTransitionTrigger);

    Scenes::Load(NextScene, {.Mode = LoadSceneMode::Single, .LocalPhysics = true});
}

}
