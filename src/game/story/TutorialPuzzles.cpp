/*
 * Shows the player cloning and then lets them use it, in two puzzles joined by a lever.
 * TutorialPuzzle1 counts frames within a fixed period: a player in the recording area hears a
 * chime shortly before the period turns, and at the turn a mirrored recording starts. Opening the
 * door lever ends that, cancels a running recording and lets the gloves' flow go on to teach
 * cloning and deleting by button. TutorialPuzzle2 reads three levers in order, locks its flood
 * gates when all are on, runs the flow to its end and plays the timeline that opens the windows.
 */
#include "game/story/TutorialPuzzles.h"

#include "core/assistants/AssistantTool.h"
#include "core/assistants/AssistantVisuals.h"
#include "core/assistants/CloningTool.h"
#include "core/audio/FmodAudio.h"
#include "core/audio/FmodEventEmitter.h"
#include "core/clock/LoopingManager.h"
#include "core/harness/GameHarness.h"
#include "core/hud/HelpBubble.h"
#include "core/player/EnableControlsInfo.h"
#include "core/player/RealPlayer.h"
#include "engine/animation/Animator.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/clock/ClockArm.h"
#include "game/story/Tutorial.h"
#include "game/timeline/FixedUpdatePlayableDirector.h"
#include "kappel/controls/KVRLever.h"
#include "kappel/grabbables/KVRInteractableItem.h"
#include "utilities/numbers/NumUtils.h"
#include "utilities/physics/TriggerStreams.h"

namespace vessen::inline game {
namespace {

constexpr PropertyId Distance("_Distance");
constexpr float ChimeLeadSeconds = 1.5f;

Ref<CloningTool> PlayersCloningTool() {
    const Ref<RealPlayer> player = RealPlayer::Instance();
    return player ? player->GetComponent<CloningTool>() : Ref<CloningTool>();
}

Ref<EnableControlsInfo> OffHandControls() {
    const Ref<RealPlayer> player = RealPlayer::Instance();
    if (!player || !player->Rig)
        return {};
    const Ref<PlayerHand> hand = player->Rig->OffHand();
    return hand ? hand->GetComponentInChildren<EnableControlsInfo>(Inactive::Include) : Ref<EnableControlsInfo>();
}

void SetDistance(const Ref<Renderer>& renderer, float distance) {
    if (renderer)
        renderer->Properties().SetFloat(Distance, distance);
}

}

VESSEN_REGISTER(TutorialPuzzle1);
VESSEN_REGISTER(TutorialPuzzle1_DoorLever);
VESSEN_REGISTER(TutorialPuzzle1_Gloves);
VESSEN_REGISTER(TutorialPuzzle2);
VESSEN_REGISTER(TutorialPuzzle2_FloodGate);

void TutorialPuzzle1::Describe(TypeInfo<TutorialPuzzle1>& type) {
    type.Extends<SavableBehaviour>()
        .Field("RecordingAreaStart", &TutorialPuzzle1::RecordingAreaStart)
        .Field("RecordingAreaStop", &TutorialPuzzle1::RecordingAreaStop)
        .Field("Loc_Wall", &TutorialPuzzle1::Loc_Wall)
        .Field("Loc_CloningGloves", &TutorialPuzzle1::Loc_CloningGloves)
        .Field("CloningStartGloveEffect", &TutorialPuzzle1::CloningStartGloveEffect)
        .Field("PedestalWires", &TutorialPuzzle1::PedestalWires)
        .Field("ClockCloningActive", &TutorialPuzzle1::ClockCloningActive)
        .Field("ClockHandRotation", &TutorialPuzzle1::ClockHandRotation);
}

// The chime leads the end of the period by 1.5 seconds. At 60 fixed frames a second, for example,
// that is 90 frames, so a period of 480 chimes at frame 390; floor drops any part of a frame.
int TutorialPuzzle1::ChimeFrame() const {
    return recordingPeriod - static_cast<int>(std::floor(GameHarness::FixedFPSTarget() * ChimeLeadSeconds));
}

void TutorialPuzzle1::Restore(SaveState& state) {
    SavableBehaviour::Restore(state);
    recordingPeriod = LoopingManager::FramesPerMeasure() * recordingPeriodMeasures;
    // Nothing may touch this object after DestroyImmediate, hence the return. It also comes before
    // cloning is switched off below, so a finished game keeps the player's cloning tool as it is.
    if (IsTutorialComplete()) {
        DestroyImmediate(this);
        return;
    }
    // Entry is taken from one trigger and exit from the other. Leaving the start area while still
    // inside the stop area therefore keeps the player counted as present.
    if (RecordingAreaStart)
        TriggerStreams::Of(*RecordingAreaStart).OnEnter.Subscribe(this, [this](const Ref<Collider>& other) {
            if (other && Flow::IsPlayerHead(*other))
                playerInRecordingArea = true;
        });
    if (RecordingAreaStop)
        TriggerStreams::Of(*RecordingAreaStop).OnExit.Subscribe(this, [this](const Ref<Collider>& other) {
            if (other && Flow::IsPlayerHead(*other))
                playerInRecordingArea = false;
        });
    cloningTool = PlayersCloningTool();
    if (cloningTool)
        cloningTool->EnableCloning = false;
    handTransforms = FindObjectsOfType<ClockArm>(Inactive::Include);
    doorLever = FindObjectOfType<TutorialPuzzle1_DoorLever>(Inactive::Include);
}

void TutorialPuzzle1::OnDestroy() {
    if (chimeSound.IsValid())
        chimeSound.Release();
    SavableBehaviour::OnDestroy();
}

void TutorialPuzzle1::FixedUpdate() {
    // TurnHands divides by the period and by the measures it is made of, so a zero in either has
    // to end here.
    if (recordingPeriod <= 0)
        return;
    // Otherwise the pedestal would go on culling the clones that the second puzzle needs, and switching the gloves
    // off at every turn.
    if (doorLever && doorLever->IsOpened())
        ClockCloningActive = false;
    if (ClockCloningActive) {
        const int p = LoopingManager::Instance().ProgressWithinPeriod(recordingPeriod, 0);
        // Presence is tested on this one frame: a player who steps in a frame later waits for the
        // next period. The chime arms Turn, which runs when the progress comes round to 0.
        if (p == ChimeFrame() && playerInRecordingArea)
            Chime();
        if (p == 0 && chimeStarted)
            Turn();
        KeepNewestClone();
    }
    // Outside the block above, so the hands go on turning and the glow can still fade after the
    // lever has ended the cloning.
    TurnHands();
    pedestalGlow.Step(Time::FixedDeltaTime());
    SetDistance(PedestalWires, pedestalGlow.CurrentValue);
}

void TutorialPuzzle1::Chime() {
    // The handle is about to be overwritten, so an earlier chime is let fade out and released
    // first.
    if (chimeSound.IsValid()) {
        chimeSound.Stop(StopMode::AllowFadeOut);
        chimeSound.Release();
    }
    const Vector3 at = Loc_CloningGloves ? Loc_CloningGloves->Position() : GetTransform().Position();
    chimeSound = FmodAudio::CreateEvent(FmodEvents::Platforms_Tutorial_GlovesStartRecording, GetGameObject(), at);
    chimeSound.Start();
    chimeStarted = true;
}

void TutorialPuzzle1::Turn() {
    // Disarmed before any return, so one chime leads to one attempt at most. Stepping out after
    // the chime cuts the sound and starts nothing.
    chimeStarted = false;
    if (!playerInRecordingArea) {
        if (chimeSound.IsValid()) {
            chimeSound.Stop(StopMode::Immediate);
            chimeSound.Release();
        }
        return;
    }
    if (!cloningTool || cloningTool->IsRecording())
        return;
    const Transform& rig = cloningTool->GetTransform();
    Vector3 position = rig.Position();
    // Mirrors the start across the wall's z: from z 1 with the wall at z 3 it becomes 1 + 2 * (3 -
    // 1) = 5. The rotation is passed on unmirrored.
    if (Loc_Wall)
        position.z += 2.0f * (Loc_Wall->Position().z - position.z);
    // Enabled for this one call, so cloning is off again whatever comes of it. The recording may
    // not have started, which is why IsRecording is asked before any effect begins.
    cloningTool->EnableCloning = true;
    cloningTool->StartRecording(TransformStruct{position, rig.Rotation(), Vector3(1.0f)}, true);
    cloningTool->EnableCloning = false;
    if (!cloningTool->IsRecording())
        return;
    pedestalGlow.TargetValue = 1.0f;
    for (const Ref<ParticleSystem>& effect : CloningStartGloveEffect)
        if (effect)
            effect->Play();
    for (const Ref<ClockArm>& arm : handTransforms)
        if (arm)
            arm->CueGlow();
    recordingEnded = cloningTool->OnStopRecording.Subscribe(this, [this](bool) {
        for (const Ref<ParticleSystem>& effect : CloningStartGloveEffect)
            if (effect)
                effect->Stop();
        pedestalGlow.TargetValue = 0.0f;
        recordingEnded = {};
    });
}

// Runs on each fixed step while the pedestal is active, so older clones go as soon as a newer one
// is in the list. With identities 3, 7 and 5, clone 7 stays. A null entry ranks as INT_MIN, behind
// the real ones.
void TutorialPuzzle1::KeepNewestClone() const {
    const std::vector<Ref<Assistant>>& clones = Assistant::AllAssistants();
    if (clones.size() <= 1)
        return;
    const auto newest = std::ranges::max_element(
        clones, {}, [](const Ref<Assistant>& clone) { return clone ? clone->Identity() : INT_MIN; });
    for (const Ref<Assistant>& clone : clones)
        if (clone && clone != *newest)
            Destroy(clone->GetGameObject());
}

void TutorialPuzzle1::TurnHands() {
    // The hands step once every half measure, and go once round in a period.
    const int step = std::max(1, recordingPeriod / (2 * recordingPeriodMeasures));
    const int frame = LoopingManager::CurrentFrame(ClockType::Global);
    // Rounds to the nearest step, so the hands set off half a step early. With 120 frames a
    // measure and 4 measures the period is 480 and the step 60: frame 100 gives 1.67, rounded to
    // 2, thus 120 and a target of 90 degrees.
    const int rounded = RoundToInt(static_cast<float>(frame) / static_cast<float>(step)) * step;
    // The target is not wrapped to one turn: frame 600 of a 480-frame period gives 450 degrees, so
    // the hands keep going forward instead of running back when a period ends.
    ClockHandRotation.TargetValue = static_cast<float>(rounded) / static_cast<float>(recordingPeriod) * 360.0f;
    ClockHandRotation.Step(Time::FixedDeltaTime());
    for (const Ref<ClockArm>& arm : handTransforms) {
        if (!arm)
            continue;
        Transform& hand = arm->GetTransform();
        const Vector3 euler = hand.LocalEulerAngles();
        const float angle = ClockHandRotation.CurrentValue;
        hand.SetLocalRotation(Euler(euler.x, euler.y, arm->Reverse ? -angle : angle));
    }
}

void TutorialPuzzle1_DoorLever::Describe(TypeInfo<TutorialPuzzle1_DoorLever>& type) {
    type.Extends<SavableBehaviour>()
        .Field("Lever", &TutorialPuzzle1_DoorLever::Lever)
        .Field("Door", &TutorialPuzzle1_DoorLever::Door)
        .Field("Pipe", &TutorialPuzzle1_DoorLever::Pipe)
        .Field("TeleportObstacle", &TutorialPuzzle1_DoorLever::TeleportObstacle);
}

void TutorialPuzzle1_DoorLever::Save(SaveState& state) {
    SavableBehaviour::Save(state);
    state.Put("opened", opened);
}

// A door opened in an earlier session is put in its open state without the trigger, the sound or
// OnSolve, and the lever is not listened to again.
void TutorialPuzzle1_DoorLever::Restore(SaveState& state) {
    SavableBehaviour::Restore(state);
    state.GetInto("opened", opened);
    if (opened) {
        if (Door)
            Door->Play("DoorGoDown", 0, 1.0f);
        ShowOpened();
        return;
    }
    if (Lever)
        Lever->OnEngage.Subscribe(this, [this] { Open(); });
}

void TutorialPuzzle1_DoorLever::ShowOpened() const {
    if (TeleportObstacle)
        TeleportObstacle->SetActive(false);
    SetDistance(Pipe, 1.0f);
}

// The flag is set before anything else happens, so a second pull returns at once and OnSolve is
// not sent twice.
void TutorialPuzzle1_DoorLever::Open() {
    if (opened)
        return;
    opened = true;
    if (Door)
        Door->SetTrigger("down");
    ShowOpened();
    FmodAudio::PlayOneShot(FmodEvents::Platforms_Tutorial_GateOpen,
                           (Door ? Door->GetTransform() : GetTransform()).Position());
    if (const Ref<CloningTool> tool = PlayersCloningTool(); tool && tool->IsRecording())
        tool->CancelRecording();
    OnSolve.Emit();
}

void TutorialPuzzle1_Gloves::Describe(TypeInfo<TutorialPuzzle1_Gloves>& type) {
    type.Extends<Flow>()
        .Field("GloveGrabHelpBubble", &TutorialPuzzle1_Gloves::GloveGrabHelpBubble)
        .Field("CloneHelpBubble_Prefab", &TutorialPuzzle1_Gloves::CloneHelpBubble_Prefab)
        .Field("Gloves", &TutorialPuzzle1_Gloves::Gloves)
        .Field("ClockSound", &TutorialPuzzle1_Gloves::ClockSound);
}

const Signal<Ref<Assistant>>& TutorialPuzzle1_Gloves::OnAssistantDeleted() const {
    return RealPlayer::Instance()->GetComponent<AssistantTool>()->OnAssistantDeleted;
}

// Runs beside FlowScript, which disposes of it once the gloves are taken; a player quicker than 20
// seconds does not see the bubble.
Routine TutorialPuzzle1_Gloves::HintAfterAWhile() {
    co_await WaitUtils::WaitForSecondsFixed(20.0f);
    if (GloveGrabHelpBubble)
        GloveGrabHelpBubble->GetGameObject().SetActive(true);
}

Routine TutorialPuzzle1_Gloves::FlowScript() {
    if (IsTutorialComplete()) {
        // The nursery stays, solved and quiet.
        if (ClockSound)
            ClockSound->Stop();
        co_return;
    }
    const Ref<TutorialPuzzle1_DoorLever> lever = FindObjectOfType<TutorialPuzzle1_DoorLever>(Inactive::Include);
    if (!lever) {
        Log::Error("(TutorialPuzzle1_Gloves) There is no door lever to wait for.");
        co_return;
    }
    // Opened is what OnSolve announces; it also holds for a gate that was open before this run.
    co_await WaitUntil([lever] { return !lever || lever->IsOpened(); });

    const StoppableCoroutine hint = RunUnsavedCoroutine(HintAfterAWhile());
    if (Gloves)
        co_await WaitForFirst<Unit>(Gloves->OnBeginInteraction);
    // Stopped before the bubble is looked at, or the hint could still come up after the hiding
    // below.
    hint.Dispose();
    if (GloveGrabHelpBubble && GloveGrabHelpBubble->GetGameObject().IsActiveSelf())
        GloveGrabHelpBubble->Hide();
    PutGlovesOn();
    co_await WaitUtils::WaitForSecondsFixed(2.0f);

    const Ref<CloningTool> tool = PlayersCloningTool();
    const Ref<EnableControlsInfo> controls = OffHandControls();
    Ref<HelpBubble> bubble;
    if (controls) {
        controls->SetControlHighlight(ControllerRegion::PrimaryButton, true);
        bubble = controls->ShowButtonHelpBubble(ControllerRegion::PrimaryButton, CloneHelpBubble_Prefab);
    }
    // A missing tool ends this wait and the next one, so the flow does not hang on it.
    co_await WaitUntil([tool] { return !tool || tool->IsRecording(); });
    if (controls)
        controls->SetControlHighlight(ControllerRegion::PrimaryButton, false);
    if (bubble)
        bubble->Hide();
    co_await WaitUntil([tool] { return !tool || !tool->IsRecording(); });

    // TeachDeleting picks among the clones that exist when it runs, so it is left until the
    // recording has been over for two fixed steps and 4 seconds.
    co_await WaitForFixedUpdate{};
    co_await WaitForFixedUpdate{};
    co_await WaitUtils::WaitForSecondsFixed(4.0f);
    TeachDeleting();
}

void TutorialPuzzle1_Gloves::PutGlovesOn() {
    const Vector3 at = Gloves ? Gloves->GetTransform().Position() : GetTransform().Position();
    FmodAudio::PlayOneShot(FmodEvents::Platforms_Tutorial_AcquireCloningGloves, at);
    if (ClockSound)
        ClockSound->Stop();
    if (const Ref<RealPlayer> player = RealPlayer::Instance())
        player->SetCloningGlovesOn(true);
    if (Gloves) {
        // The hands let go before the object is destroyed, so that none is left holding it.
        Gloves->DetachAllHands();
        Destroy(Gloves->GetGameObject());
    }
}

// Picks the highest identity among the clones that are not authored: of 4, 6 and an authored 9 it
// takes 6. With none there is nothing to show.
void TutorialPuzzle1_Gloves::TeachDeleting() {
    Ref<Assistant> newest;
    for (const Ref<Assistant>& clone : Assistant::AllAssistants())
        if (clone && !clone->Recording().IsAuthored && (!newest || clone->Identity() > newest->Identity()))
            newest = clone;
    if (!newest)
        return;
    if (const Ref<AssistantVisuals> visuals = newest->GetComponentInChildren<AssistantVisuals>())
        visuals->ShowDeleteHint();
    const Ref<EnableControlsInfo> controls = OffHandControls();
    if (!controls)
        return;
    controls->SetControlHighlight(ControllerRegion::SecondaryButton, true);
    // The highlight goes off when the clone is destroyed, whatever destroyed it. The controls are
    // tested again inside, as they may be gone by then.
    newest->GetGameObject().OnDestroyed.Subscribe(controls, [controls] {
        if (controls)
            controls->SetControlHighlight(ControllerRegion::SecondaryButton, false);
    });
}

void TutorialPuzzle2::Describe(TypeInfo<TutorialPuzzle2>& type) {
    type.Field("FloodGates", &TutorialPuzzle2::FloodGates)
        .Field("PipeRenderers", &TutorialPuzzle2::PipeRenderers)
        .Field("FinalPipe", &TutorialPuzzle2::FinalPipe)
        .Field("OpenWindowsTimeline", &TutorialPuzzle2::OpenWindowsTimeline)
        .Field("FlowPosition", &TutorialPuzzle2::FlowPosition)
        .Field("Flow_Minimum", &TutorialPuzzle2::Flow_Minimum)
        .Field("Flow_FloodGate1", &TutorialPuzzle2::Flow_FloodGate1)
        .Field("Flow_FloodGate2", &TutorialPuzzle2::Flow_FloodGate2)
        .Field("Flow_FloodGate3", &TutorialPuzzle2::Flow_FloodGate3)
        .Field("Flow_FinalAnimation", &TutorialPuzzle2::Flow_FinalAnimation)
        .Field("TutorialAmbience", &TutorialPuzzle2::TutorialAmbience);
}

void TutorialPuzzle2::FixedUpdate() {
    if (std::exchange(firstStep, false)) {
        // Gates locked in an earlier session: the water has long since run through.
        const std::vector<Ref<TutorialPuzzle2_FloodGate>> gates = Gates();
        // all_of is true for an empty list, so a scene without matching gates has to be ruled out
        // first, or the puzzle would count as solved. Locked is saved by the gates; this object
        // takes its own state from them.
        if (!gates.empty() &&
            std::ranges::all_of(gates, [](const Ref<TutorialPuzzle2_FloodGate>& gate) { return gate->Locked; })) {
            locked = true;
            // An infinite past makes elapsed infinite, which the isfinite test below turns into
            // the time of the curve's last key, so the flow goes straight to its end.
            timeLocked = -std::numeric_limits<float>::infinity();
            FlowPosition.CurrentValue = 2.0f;
        }
    }
    if (locked) {
        const float elapsed = GameHarness::FixedTime() - timeLocked;
        const float last = Flow_FinalAnimation.Keys().empty() ? 0.0f : Flow_FinalAnimation.Keys().back().Time;
        const float progress =
            std::clamp(Flow_FinalAnimation.Evaluate(std::isfinite(elapsed) ? elapsed : last), 0.0f, 1.0f);
        // Leads from the third gate's level to 2 as the curve goes from 0 to 1: with
        // Flow_FloodGate3 at 1.2 and a progress of 0.5 the target is 1.6.
        flowTarget = std::lerp(Flow_FloodGate3, 2.0f, progress);
    } else {
        flowTarget = TargetByLevers();
    }

    FlowPosition.TargetValue = flowTarget;
    FlowPosition.Step(Time::FixedDeltaTime());
    for (const Ref<Renderer>& pipe : PipeRenderers)
        SetDistance(pipe, FlowPosition.CurrentValue);
    // The final pipe trails the others by 1: a flow of 1.25 gives it 0.25, and the end at 2 gives
    // it 1.
    SetDistance(FinalPipe, FlowPosition.CurrentValue - 1.0f);

    // Once, and never for a tutorial that is over: the timeline holds at its end.
    if (flowTarget >= 1.999f && OpenWindowsTimeline && !timelineStarted && !IsTutorialComplete() &&
        OpenWindowsTimeline->State() != PlayState::Playing) {
        // The test goes by the target and does not wait for FlowPosition to catch up. Gates
        // restored as locked can bring the target to 2 on the first step, so a tutorial left
        // before its end still gets its timeline.
        timelineStarted = true;
        OpenWindowsTimeline->Play();
    }
}

// A gate belongs to this puzzle only if its lever is one of FloodGates. The order is that of the
// search, not of FloodGates.
std::vector<Ref<TutorialPuzzle2_FloodGate>> TutorialPuzzle2::Gates() const {
    std::vector<Ref<TutorialPuzzle2_FloodGate>> gates;
    for (const Ref<TutorialPuzzle2_FloodGate>& gate : FindObjectsOfType<TutorialPuzzle2_FloodGate>(Inactive::Include))
        if (gate->Lever && std::ranges::find(FloodGates, gate->Lever) != FloodGates.end())
            gates.push_back(gate);
    return gates;
}

// The levers count up to the first that is off: with 0 and 2 on and 1 off the target is
// Flow_FloodGate1. An absent lever counts as off. With all three on, the call has a lasting
// effect, since after Lock the levers are no longer read.
float TutorialPuzzle2::TargetByLevers() {
    const auto on = [this](size_t index) {
        return index < FloodGates.size() && FloodGates[index] &&
               FloodGates[index]->GetPosition() == KVRLever::LeverPosition::On;
    };
    if (!on(0))
        return Flow_Minimum;
    if (!on(1))
        return Flow_FloodGate1;
    if (!on(2))
        return Flow_FloodGate2;
    Lock();
    return Flow_FloodGate3;
}

void TutorialPuzzle2::Lock() {
    for (const Ref<TutorialPuzzle2_FloodGate>& gate : Gates())
        gate->Locked = true;
    locked = true;
    // The final curve is read by the time since this moment, starting with the next fixed step;
    // this step still returns Flow_FloodGate3.
    timeLocked = GameHarness::FixedTime();
    if (TutorialAmbience && TutorialAmbience->EventInstance().IsValid())
        TutorialAmbience->EventInstance().SetParameter(FmodParameters::Music_Tutorial_Tutorial_Complete, 1.0f);
}

void TutorialPuzzle2_FloodGate::Describe(TypeInfo<TutorialPuzzle2_FloodGate>& type) {
    type.Extends<SavableBehaviour>()
        .Field("Locked", &TutorialPuzzle2_FloodGate::Locked)
        .Field("GateObject", &TutorialPuzzle2_FloodGate::GateObject)
        .Field("Lever", &TutorialPuzzle2_FloodGate::Lever)
        .Field("CloseAmount", &TutorialPuzzle2_FloodGate::CloseAmount)
        .Field("OpenMoveDistance", &TutorialPuzzle2_FloodGate::OpenMoveDistance);
}

// The gate has to stand in its closed place when Awake runs, because that place is taken as the
// end that a CloseAmount of 1 leads to.
void TutorialPuzzle2_FloodGate::Awake() {
    SavableBehaviour::Awake();
    CloseAmount.TargetValue = 0.0f;
    if (GateObject)
        localPositionStart = TransformHelpers::ToLocalStruct(*GateObject);
}

void TutorialPuzzle2_FloodGate::FixedUpdate() {
    // Set directly and not stepped, so a locked gate stands closed at once, whether it was
    // restored or has just been locked.
    if (Locked) {
        CloseAmount.CurrentValue = 1.0f;
    } else if (Lever) {
        const bool closed = Lever->GetPosition() == KVRLever::LeverPosition::On;
        // The gate closes with the lever's travel and is already shut at 0.8 of it: a value of 0.4
        // maps to 0.5, while 0.9 maps to 1.125 and is clamped to 1. The On position counts as 1
        // whatever the value.
        CloseAmount.TargetValue =
            closed ? 1.0f
                   : std::clamp(NumUtils::MapBetweenRanges(Lever->GetValue(), 0.0f, 0.8f, 0.0f, 1.0f), 0.0f, 1.0f);
        if (closed && !wasClosed)
            FmodAudio::PlayOneShot(FmodEvents::Misc_LeverArm_EngageLever,
                                   (GateObject ? GateObject->Position() : GetTransform().Position()));
        wasClosed = closed;
        CloseAmount.Step(Time::FixedDeltaTime());
    }
    if (!GateObject)
        return;
    // The gate opens along its own forward, in its parent's space, so a turned nursery moves it the same way.
    const Vector3 closedPlace = localPositionStart.Position;
    // With an OpenMoveDistance of 2 and a CloseAmount of 0.25 the gate stands 1.5 short of its
    // closed place, against its forward. The clamp below keeps it between the two places even if
    // the stepped value overshoots.
    const Vector3 openPlace = closedPlace - localPositionStart.Rotation * Axis::Forward * OpenMoveDistance;
    GateObject->SetLocalPosition(openPlace +
                                 (closedPlace - openPlace) * std::clamp(CloseAmount.CurrentValue, 0.0f, 1.0f));
}

void TutorialPuzzle2_FloodGate::Save(SaveState& state) {
    SavableBehaviour::Save(state);
    // The lever's position is not saved here; Locked is enough to hold the gate shut after a load
    // and to tell TutorialPuzzle2 that the puzzle is solved.
    state.Put("Locked", Locked);
}

void TutorialPuzzle2_FloodGate::Restore(SaveState& state) {
    SavableBehaviour::Restore(state);
    state.GetInto("Locked", Locked);
}

}
