/*
 * This turns the clone button into recordings, and recordings into clones. A press ends a running
 * recording, and the release of a short press starts one. As long as recordingStats is set, a
 * scheduled system saves the rig's input in each PostGameplay slot. CompleteRecording and
 * CancelRecording both end through StopRecording: the first hands the result to the recording's
 * context to make a clone, the second drops it.
 */
#include "core/assistants/CloningTool.h"

#include "core/audio/FmodAudio.h"
#include "core/clock/LoopingManager.h"
#include "core/harness/GameHarness.h"
#include "core/harness/VessenSystemScheduler.h"
#include "core/hud/HandNotice.h"
#include "core/player/PlayerRig.h"
#include "core/player/XRRigInputState.h"
#include "engine/effects/TrailRenderer.h"
#include "engine/xr/KeyCard.h"

namespace vessen::inline core {
namespace {

// No limit becomes 0 and takes the default, as does any length without its own event, such as 3.
std::string_view RecordingSound(std::optional<int> measures) {
    switch (measures.value_or(0)) {
    case 1:
        return FmodEvents::Player_Cloning_StartCreatingClone_2Sec;
    case 2:
        return FmodEvents::Player_Cloning_StartCreatingClone_4Sec;
    case 4:
        return FmodEvents::Player_Cloning_StartCreatingClone_8Sec;
    default:
        return FmodEvents::Player_Cloning_StartCreatingClone_Inf;
    }
}

}

VESSEN_REGISTER(CloningTool);
VESSEN_REGISTER_AS(CloningTool::Params, "CloningToolParams");

void CloningTool::Params::Describe(TypeInfo<Params>& type) {
    type.Field("DefaultRigClonePrefab", &Params::DefaultRigClonePrefab)
        .Field("AuthoredRigClonePrefab", &Params::AuthoredRigClonePrefab);
}

// The start frame was read from this same clock, and the difference means nothing if the two
// readings come from different clocks.
int CloningTool::InProgressRecordingStats::CurrentLength() const {
    return LoopingManager::CurrentFrame(Clock) - FrameStartedRecording;
}

// This is a loop length, not the count of whole measures elapsed, which FixedUpdate works out by
// plain division.
int CloningTool::InProgressRecordingStats::CurrentMeasures() const {
    return LoopingManager::Instance().LoopLength(CurrentLength(), 0) / LoopingManager::FramesPerMeasure();
}

void CloningTool::Describe(TypeInfo<CloningTool>& type) {
    type.Field("RigClonePrefabOverride", &CloningTool::RigClonePrefabOverride)
        .Field("EnableCancelling", &CloningTool::EnableCancelling)
        .Field("EnableCloning", &CloningTool::EnableCloning)
        .Field("MeasuresToRecord", &CloningTool::MeasuresToRecord)
        .Method("StartMirroredRecording", &CloningTool::StartMirroredRecording)
        .ExecuteAfter<PlayerRig>();
}

void CloningTool::Awake() {
    rig = GetComponent<PlayerRig>();
    // The system is scheduled once and stays, so it has to ask in each step whether a recording is
    // running.
    VessenSystemScheduler::ScheduleSystem(this, SystemExecutionTimeslot::PostGameplay, [this] {
        if (IsRecording())
            recorder->SaveNewInputFrame();
    });
}

void CloningTool::OnEnable() {
    const RigInputState* input = rig->Input.get();
    if (!input)
        throw Error("The cloning tool was enabled before its rig had any input.");
    buttons = {input->OnButton1Press.Subscribe(this, [this] { PressCloneButton(); }),
               input->OnButton1Release.Subscribe(this, [this] { ReleaseCloneButton(); }),
               EnableCancelling ? input->OnButton2Press.Subscribe(this, [this] { CancelRecording(); })
                                : Subscription()};
}

void CloningTool::OnDisable() {
    buttons = {};
    // Out of play, as on the main menu, the key records nothing.
    if (rig && rig->IsReal)
        KeyCard::Offer(KeyCardAction, false);
}

void CloningTool::FixedUpdate() {
    // Offered in every step, so the card follows when EnableCloning is changed from elsewhere.
    if (rig->IsReal)
        KeyCard::Offer(KeyCardAction, EnableCloning);
    // The division drops the unfinished measure: with a limit of 2, the last frame before the end
    // of the second measure still gives 1, and the next one gives 2 and completes it. Because of
    // the >=, a limit lowered during the recording ends it too.
    if (IsRecording() && MeasuresToRecord &&
        recordingStats->CurrentLength() / LoopingManager::FramesPerMeasure() >= *MeasuresToRecord)
        CompleteRecording();
}

bool CloningTool::CloningButtonIsLongHeld() const {
    // At 80 Hz the limit is a whole number of steps, and rounding must not decide on which side that falls.
    constexpr double Rounding = 1e-6;
    // At 80 Hz, 0.45 s is 36 steps, and the small allowance makes the 36th step after the press
    // count as held.
    return buttonIsDown && Time::Now() - lastButtonDownTime >= MinLongHoldSeconds - Rounding;
}

// The press that ends a recording is remembered, or its own release would start the next one.
void CloningTool::PressCloneButton() {
    if (IsRecording()) {
        CompleteRecording();
        buttonDownAfterStop = true;
    }
    lastButtonDownTime = Time::Now();
    buttonIsDown = true;
}

void CloningTool::ReleaseCloneButton() {
    // This must be worked out before the flags are cleared, because CloningButtonIsLongHeld reads
    // buttonIsDown and would take every hold for a short press.
    const bool starts = !CloningButtonIsLongHeld() && !IsRecording() && !buttonDownAfterStop;
    buttonIsDown = buttonDownAfterStop = false;
    if (starts && !EnableCloning)
        // The button is the off hand's.
        HandNotice::Show(rig->OffHand()->GetTransform(), NotYetText);
    else if (starts)
        StartRecording();
}

void CloningTool::ToggleRecording() {
    if (IsRecording())
        CompleteRecording();
    else
        StartRecording();
}

// It returns without a signal if cloning is off or a hand is missing. It replaces the recorder and
// the stats, so the callers here first make sure that no recording is running.
void CloningTool::StartRecording(std::optional<TransformStruct> overrideTransform, bool mirror) {
    if (!EnableCloning || !HasBothHands())
        return;
    const std::shared_ptr<RecordingContext> context = RecordingContextManager::Instance()->CurrentContext();
    const ClockType clock = context->Clock();
    recorder = rig->Input->StartRecording(clock, TransformHelpers::ToWorldStruct(GetTransform()));
    poseAtStart = RigPose::Of(*rig);
    ShowTrails(true);
    // The context is kept with the recording, so the clone goes to the context where recording
    // began even if another is current by the end.
    recordingStats = {LoopingManager::CurrentFrame(clock), clock, context};
    overrideSpawnLocation = overrideTransform;
    spawnMirrored = mirror;
    // A room takes its clock and the clones' parent with it.
    if (context->AssistantRoot) {
        roomGone = context->AssistantRoot->GetGameObject().OnDestroyed.Subscribe(this, [this] {
            // Quitting destroys the room as well, and cancelling then would still emit
            // OnStopRecording and play a sound.
            if (!GameHarness::IsApplicationQuitting())
                CancelRecording();
        });
    }
    StartSound();
    // This comes last because a listener may cancel at once, and StopRecording needs the stats,
    // recorder and sound in place.
    OnStartRecording.Emit();
}

void CloningTool::StartMirroredRecording() {
    // The test runs when the system does, not at the call, so two touches before the next step
    // start only one recording.
    const auto start = [this] {
        if (!IsRecording())
            StartRecording({}, true);
    };
    VessenSystemScheduler::ScheduleSystem(this, SystemExecutionTimeslot::GameplayInput, start, {.RunOnce = true});
}

bool CloningTool::HasBothHands() const {
    const XRRigInputState* input = rig->XRInput();
    // A rig without XR input has no devices to lose, so it may always record.
    if (!input)
        return true;
    const InputDevice *left = input->LeftHandInputs.Machine.Device(), *right = input->RightHandInputs.Machine.Device();
    if (!left || !right)
        Log::Warning("Cannot start a recording when one of the hands is disconnected. Left=[{}] Right=[{}]",
                     left ? left->DisplayName() : "", right ? right->DisplayName() : "");
    return left && right;
}

void CloningTool::ShowTrails(bool shown) const {
    for (const Ref<PlayerHand>& hand : {rig->LeftHand, rig->RightHand}) {
        if (const Ref<TrailRenderer> trail = hand->GetComponentInChildren<TrailRenderer>()) {
            // Clearing drops the points left from the last use, so a new trail doesn't begin with
            // an old one.
            trail->Clear();
            trail->SetEnabled(shown);
        }
    }
}

void CloningTool::StartSound() {
    cloningSound.Release();
    cloningSound =
        FmodAudio::CreateEvent(RecordingSound(MeasuresToRecord), GetGameObject(), {}, rig->MainHand()->GetTransform());
    cloningSound.Start();
}

// This emits no signal. Code that calls it directly receives the recording, but listeners of
// OnStopRecording hear nothing.
std::shared_ptr<IRigInputRecording> CloningTool::StopRecording() {
    if (!IsRecording())
        throw Error("There is no recording to stop.");
    ShowTrails(false);
    recordingStats.reset();
    roomGone = {};
    cloningSound.Stop(StopMode::AllowFadeOut);
    cloningSound.Release();
    recorder->StopRecording();
    return recorder->GetRecording();
}

void CloningTool::CompleteRecording() {
    // The context is copied first because StopRecording resets the stats that hold it. Without a
    // recording, value() throws here.
    const std::shared_ptr<RecordingContext> context = recordingStats.value().Context;
    const std::shared_ptr<IRigInputRecording> recording = StopRecording();
    if (overrideSpawnLocation)
        recording->StartingTransform = *overrideSpawnLocation;
    // Frames are saved only in the PostGameplay slot, so a recording that ends before its first
    // one is empty and makes no clone.
    if (recording->RecordedFrameCount() > 0) {
        context->AddAssistantFromRecording(recording, RigClonePrefabOverride, poseAtStart, RigPose::Of(*rig),
                                           MeasuresToRecord.value_or(0), spawnMirrored);
        FmodAudio::PlayOneShot(FmodEvents::Player_Cloning_FinishCreatingClone);
    } else {
        Log::Warning("(CloningTool) Made a recording with 0 frames of input. Did you intend this?");
    }
    OnStopRecording.Emit(true);
}

void CloningTool::CancelRecording() {
    // Doing nothing when idle lets the cancel button call this at any time.
    if (!IsRecording())
        return;
    StopRecording();
    OnStopRecording.Emit(false);
    FmodAudio::PlayOneShot(FmodEvents::Player_Cloning_CancelCreatingClone);
}

}
