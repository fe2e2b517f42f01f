/*
 * Runs the launch room from the player's approach to the fade-in of the outro. Awake finds the
 * shared objects and starts DoLaunchFlow, one long coroutine in which each step waits for the one
 * before. The clock's orbs belong to the hub, so OnPlatformDepart hands them back when the lift
 * leaves, wherever the coroutine stands. OnDestroy clears up the sound and the black layer, unless
 * the outro has already taken charge of the latter.
 */
#include "game/story/Launch.h"

#include "core/audio/FmodAudio.h"
#include "core/audio/FmodEventEmitter.h"
#include "core/audio/FmodEvents.h"
#include "core/audio/FmodParameters.h"
#include "core/harness/VessenSystemScheduler.h"
#include "core/hud/GlobalFade.h"
#include "core/loading/SceneLoadingManager.h"
#include "core/player/RealPlayer.h"
#include "core/travel/TeleportTool.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/system/Preferences.h"
#include "game/clock/OrbInteraction.h"
#include "game/dialogue/DialogueSceneAsset.h"
#include "game/platforms/MainSceneObjectReferences.h"
#include "game/platforms/PlatformTransition.h"
#include "game/story/BalconyRadio.h"
#include "kappel/controls/KVRLever.h"
#include "kappel/grabbables/KVRInteractableItem.h"

namespace vessen::inline game {
VESSEN_REGISTER(LaunchFlow);

namespace {

/// Puts the head back over the rig and facing its way: the outro is watched from where its scene stands the player.
void RecentrePlayer() {
    const Ref<RealPlayer> player = RealPlayer::Instance();
    if (!player)
        return;
    // The move doesn't happen within this call but once, in the PostGameplay slot, so the rig and
    // head are read at that time.
    VessenSystemScheduler::ScheduleSystem(
        player, SystemExecutionTimeslot::PostGameplay,
        [player] {
            Transform& rig = player->Rig->GetTransform();
            const TeleportDestination here{.Position = rig.Position(),
                                           .Orientation = TeleportDestination::YawOf(rig.Forward())};
            if (const Ref<TeleportTool> tool = player->GetComponent<TeleportTool>()) {
                tool->TeleportImmediately(here);
                return;
            }
            // A watcher's rig has no teleport tool; it is moved the same way, with nothing in its hands to bring.
            const Transform& head = player->Rig->Head->GetTransform();
            // The turn the rig needs for the head to face the rig's old way. With the rig at 90
            // degrees and the head at 120 it is -30: the rig goes to 60, and the head, still 30
            // past it, looks along 90.
            const Quaternion turn =
                AngleAxis(DeltaAngle(TeleportDestination::YawOf(head.Forward()), *here.Orientation), Axis::Up);
            // Turning the rig swings the head around it, so the head's offset is turned as well.
            // It has to be measured before the rig moves. Flattened, it leaves the rig's height
            // alone.
            const Vector3 offset = turn * ProjectOnPlane(head.Position() - rig.Position(), Axis::Up);
            rig.SetRotation(rig.Rotation() * turn);
            // With a turned offset of 0.3 m to one side, the rig goes 0.3 m to the other, and the
            // head ends up above the old rig position.
            rig.SetPosition(here.Position - offset);
        },
        {.RunOnce = true});
}

}

void LaunchFlow::Describe(TypeInfo<LaunchFlow>& type) {
    type.Extends<CoroutineBehaviour>()
        .Field("LaunchLever", &LaunchFlow::LaunchLever)
        .Field("InteractionStartLocation", &LaunchFlow::InteractionStartLocation)
        .Field("InteractionStartRadius", &LaunchFlow::InteractionStartRadius)
        .Field("FadeOutSeconds", &LaunchFlow::FadeOutSeconds)
        .Field("StarChartActivateTimeline", &LaunchFlow::StarChartActivateTimeline)
        .Field("StarChartCompleteTimeline", &LaunchFlow::StarChartCompleteTimeline)
        .Field("OutroScene", &LaunchFlow::OutroScene)
        .Field("LaunchDialogue", &LaunchFlow::LaunchDialogue)
        .Field("LaunchAmbience", &LaunchFlow::LaunchAmbience)
        .Method("OnPlatformDepart", &LaunchFlow::OnPlatformDepart);
}

void LaunchFlow::Awake() {
    CoroutineBehaviour::Awake();
    director = GetComponent<PlayableDirector>();
    if (const Ref<MainSceneObjectReferences> hub = MainSceneObjectReferences::Instance())
        clockOrbManager = hub->ClockOrbManager;
    // The platform passed in is ignored; OnPlatformDepart decides for itself whether there is
    // anything to put back.
    if (const Ref<PlatformTransition> lift = PlatformTransition::Instance())
        platformTransitionOutSubscription =
            lift->PlatformStartedTransitionOut.Subscribe(this, [this](const Ref<Platform>&) { OnPlatformDepart(); });
    // Comes last, because the coroutine uses the director and the orb manager looked up above.
    RunCoroutine(DoLaunchFlow());
}

void LaunchFlow::SetLeverGrabbable(bool grabbable) const {
    LaunchLever->Handle->CanBeGrabbed = grabbable;
    // Locking the handle also takes off the hands that hold it, so the lever can't be worked on
    // through an old grip.
    if (!grabbable)
        LaunchLever->Handle->DetachAllHands();
}

Routine LaunchFlow::DoLaunchFlow() {
    SetLeverGrabbable(false);
    // The player is looked up afresh in each test, so the wait simply goes on while there is none.
    // The distance must be below the radius: with 2.0, a head at 1.9 m starts the clock.
    co_await WaitUtils::WaitUntilFixed([this] {
        const Ref<RealPlayer> player = RealPlayer::Instance();
        return player && Distance(player->Rig->Head->GetTransform().Position(), InteractionStartLocation->Position()) <
                             InteractionStartRadius;
    });

    // Set before the orbs are touched, so that a departure from here on puts them back.
    clockInteractionStarted = true;
    clockOrbManager->SetEnabled(true);
    clockOrbManager->Extend();
    director->Play(StarChartActivateTimeline);
    co_await WaitUtils::WaitUntilFixed([this] { return clockOrbManager->Engaged(); });

    if (LaunchAmbience && LaunchAmbience->EventInstance().IsValid())
        LaunchAmbience->SetParameter(FmodParameters::Music_LaunchRoomAmbience_Size, 1.0f);
    clockOrbManager->Retract();
    // Kept in a member because the sound may still be playing when the room goes; OnDestroy stops
    // it.
    clockCompleteEvent = FmodAudio::CreateEvent(FmodEvents::Platforms_LaunchRoom_Finish, GetGameObject(),
                                                clockOrbManager->GetTransform().Position());
    clockCompleteEvent.Start();
    director->Play(StarChartCompleteTimeline);
    co_await WaitUtils::WaitUntilFixed([this] { return !director->IsPlaying(); });

    SetLeverGrabbable(true);
    co_await WaitUtils::ToYieldFixed(LaunchLever->OnEngage);

    const Ref<BalconyRadio> radio = BalconyRadio::Instance();
    // The launch scene waits its turn: whatever the radio is playing is heard out first.
    co_await WaitUtils::WaitUntilFixed([radio] { return !radio->PlayingScene(); });
    const BalconyRadio::RadioScene launch{LaunchDialogue, false};
    const auto told = std::make_shared<bool>(false);
    // Subscribed before PlayScene, so that the end can't be missed. Other scenes that finish are
    // ignored, and once told is true it stays so.
    const ScopedSubscription listening = radio->OnSceneFinish.Subscribe(
        this, [told, launch](const BalconyRadio::RadioScene& scene) { *told = *told || scene == launch; });
    radio->PlayScene(launch);
    co_await WaitUtils::WaitUntilFixed([told] { return *told; });

    // The layer starts at 1, the full picture, and is then brought down to 0, which is black.
    fade = GlobalFade::FadeToBlack().AddOverrideLayer(1.0f, 0);
    co_await GlobalFade::AnimateTo(0.0f, FadeOutSeconds, fade);

    // This flow is gone with its scene by the time the outro has loaded, so the action keeps what it needs itself.
    outroRequested = true;
    co_await SceneLoadingManager::LoadSceneAsync(
        OutroScene.ScenePath(), LoadSceneMode::Single, true,
        [layer = fade, seconds = FadeOutSeconds](const Ref<Scene>&) {
            RecentrePlayer();
            const Ref<SceneLoadingManager> loading = SceneLoadingManager::Instance();
            // Run on the loading manager, since a coroutine of this object would end with it. It
            // brings the same layer back to 1 and then removes it.
            loading->RunCoroutine(GlobalFade::AnimateToAndRemove(1.0f, seconds, layer));
            // Written as the outro begins, so leaving during the outro still counts as having
            // finished.
            Preferences::Set(FinishedGamePreference, 1);
        });
}

void LaunchFlow::OnPlatformDepart() {
    // Until the approach has begun, this room has done nothing to the orbs and must leave them as
    // they are.
    if (!clockInteractionStarted || !clockOrbManager)
        return;
    clockOrbManager->Retract();
    clockOrbManager->SetEnabled(false);
}

void LaunchFlow::OnDestroy() {
    CoroutineBehaviour::OnDestroy();
    platformTransitionOutSubscription = {};
    // Valid only if the chart was completed. The sound may fade out by itself after the release,
    // which FMOD carries out once the event has stopped.
    if (clockCompleteEvent.IsValid()) {
        clockCompleteEvent.Stop(StopMode::AllowFadeOut);
        clockCompleteEvent.Release();
    }
    // Left behind, a black layer would cover whatever comes next: the menu, or the hub on a reload.
    if (fade && !outroRequested)
        GlobalFade::FadeToBlack().RemoveOverrideLayer(std::exchange(fade, {}));
}

}
