/*
 * Runs the lift ride between rooms, driven by markers in the rooms' timelines. ChangePlatform
 * starts the old room's way out, the marker at its end starts SwitchRooms, and the new room's way
 * in ends with the marker that calls FinishRide. The flag changingPlatforms spans the whole ride
 * and blocks teleporting. The target waits in pendingTarget until the old room is out of the way,
 * so a later request can still replace it.
 */
#include "game/platforms/PlatformTransition.h"

#include "core/audio/FmodAudio.h"
#include "core/harness/GameHarness.h"
#include "core/harness/SessionDiagnostics.h"
#include "core/travel/TeleportTool.h"
#include "game/platforms/PlatformContent.h"
#include "game/platforms/PlatformManager.h"

namespace vessen::inline game {
namespace {

using enum PlatformContent::TransitionDirection;

Ref<Platform> CurrentRoom() {
    return PlatformManager::Instance()->CurrentPlatform;
}

/// The room's files are read while the old room sinks, so that its load, when due, makes only its objects.
void PrepareRoom(std::string_view name) {
    // An unknown name is passed over here; the change itself reports it later.
    if (const Ref<Platform> room = PlatformManager::Instance()->GetPlatformByName(name))
        Scenes::Prepare(room->ContentScene.ScenePath());
}

void MoveWithClones(const PlatformContent& content, PlatformContent::TransitionDirection direction) {
    content.Transition(direction);
    // The clones' root joins the moving part with its local pose unchanged, so the clones travel
    // along with the room.
    content.AssistantsRoot()->SetParent(content.MovingTransform, Keep::LocalPose);
}

}

VESSEN_REGISTER(PlatformTransition);

void PlatformTransition::Describe(TypeInfo<PlatformTransition>& type) {
    type.Extends<CoroutineBehaviour>().Method("ChangePlatform", &PlatformTransition::ChangePlatform);
}

void PlatformTransition::Awake() {
    CoroutineBehaviour::Awake();
    TeleportTool::BlockWhile(this, [this] { return changingPlatforms; });
}

void PlatformTransition::ChangePlatform(std::string platformName) {
    if (changingPlatforms) {
        // The latest request wins: if a second room is asked for before the out marker has taken
        // the target, the lift goes there and not to the first.
        if (TakesRequests()) {
            PrepareRoom(platformName);
            pendingTarget = std::move(platformName);
        }
        return;
    }
    // Without a room this throws, before a ride has begun that nothing would end.
    const Ref<Platform> room = CurrentRoom();
    const PlatformContent& content = *room->Content();

    changingPlatforms = true;
    StopSound();
    liftSound = FmodAudio::CreateEvent(FmodEvents::Misc_Lift_PlatformMove, GetGameObject(), GetTransform().Position());
    liftSound.Start();
    MoveWithClones(content, Out);
    PlatformStartedTransitionOut.Emit(room);
    PrepareRoom(platformName);
    pendingTarget = std::move(platformName);
    SessionDiagnostics::SendGameEvent("leave_platform", room->Name());
}

void PlatformTransition::OnNotify(PlayableDirector&, const Marker& marker) {
    const auto* text = marker.As<StringMarker>();
    if (!text)
        return;
    if (text->Data == "platform_finish_transition_out" && pendingTarget) {
        // Taking the target empties it, so a repeated marker does not start a second switch.
        RunCoroutine(SwitchRooms(*std::exchange(pendingTarget, {})));
    } else if (text->Data == "platform_finish_transition_in") {
        FinishRide();
    } else if (text->Data == "play_locking_sound") {
        liftSound.TriggerCue();
        liftSound.Release();
    }
}

// The flag is shared because copies of the callback outlive their making and must report to this
// routine. When the callback runs, Activate has already set the current room, so it raises
// whichever room arrived. After a refused change the old room is still loaded, and asking for it
// again just calls the callback; if it was unloaded, it is loaded anew.
Routine PlatformTransition::SwitchRooms(std::string target) {
    const Ref<PlatformManager> registry = PlatformManager::Instance();
    const auto rising = std::make_shared<bool>(false);
    const auto raise = [rising](Ref<Scene>) {
        MoveWithClones(*CurrentRoom()->Content(), In);
        *rising = true;
    };
    // Beside this routine and not within it, so that its failure does not end this one.
    const StoppableCoroutine change = RunCoroutine(registry->ChangePlatformImmediate(target, raise, true));
    // Both must be over, as asking for the old room during another change would throw.
    while (change.IsRunning() || registry->ChangingPlatforms())
        co_await WaitForFixedUpdate();
    // The change was refused, or the new room's scene was: the room that was left comes back.
    if (!*rising)
        co_await registry->ChangePlatformImmediate(CurrentRoom()->Name(), raise, false);
    Log::Info("Playing the platform transition. {}", GameHarness::FrameNumberSummary());
}

void PlatformTransition::FinishRide() {
    const Ref<Platform> room = CurrentRoom();
    // Listeners are called while the clones still hang on the lift and teleporting is still
    // blocked.
    PlatformFinishedTransitionIn.Emit(room);
    // Keeping the local pose leaves the clones in place only because the lift rests at the
    // identity pose.
    room->Content()->AssistantsRoot()->SetParent({}, Keep::LocalPose);
    changingPlatforms = false;
    SessionDiagnostics::SendGameEvent("visit_platform", room->Name());
}

void PlatformTransition::StopSound() const {
    liftSound.Stop(StopMode::AllowFadeOut);
    liftSound.Release();
}

void PlatformTransition::OnDestroy() {
    CoroutineBehaviour::OnDestroy();
    StopSound();
}

}
