/*
 * Ties a rig's head and hands to one input and to the controller that turns this input into poses.
 * OnLoaded finds the parts, Initialize or PlayRecording then hands over the input and enables the
 * matching controller, and a scheduled job steps the input from then on. OnLoaded has to come
 * first, because the choice of controller uses the references it collects.
 */
#include "core/player/PlayerRig.h"

#include "core/harness/VessenCoreSettings.h"
#include "core/harness/VessenSystemScheduler.h"
#include "core/input/VessenInputSystem.h"
#include "core/player/XRRigController.h"
#include "core/player/XRRigInputState.h"
#include "core/player/desktop/DesktopRigController.h"

namespace vessen::inline core {

VESSEN_REGISTER(PlayerHead);
VESSEN_REGISTER(PlayerHand);
VESSEN_REGISTER(PlayerRig);

void PlayerHand::Describe(TypeInfo<PlayerHand>& type) {
    type.Field("AssociatedHand", &PlayerHand::AssociatedHand).Field("AccessoryAnchor", &PlayerHand::AccessoryAnchor);
}

void PlayerHand::Awake() {
    Rig = GetComponentInParent<PlayerRig>();
}

void PlayerRig::Describe(TypeInfo<PlayerRig>& type) {
    type.Field("IsReal", &PlayerRig::IsReal);
}

void PlayerRig::OnLoaded() {
    // Found before anything wakes: a clone is given its recording while it is still inactive.
    for (const Ref<PlayerHand>& hand : GetComponentsInChildren<PlayerHand>())
        if (Ref<PlayerHand>& own = hand->AssociatedHand == PlayerHand::Hand::Left ? LeftHand : RightHand; !own)
            own = hand;
    Head = GetComponentInChildren<PlayerHead>();
    xrRigController = GetComponent<XRRigController>();
    desktopRigController = GetComponent<DesktopRigController>();
}

void PlayerRig::Awake() {
    // The job tests Input at each run, so a rig may wake before it has been given one.
    VessenSystemScheduler::ScheduleSystem(this, SystemExecutionTimeslot::GameplayInput, [this] {
        if (Input)
            Input->Step();
    });
}

void PlayerRig::Initialize(std::unique_ptr<RigInputState> input) {
    Input = std::move(input);
    EnablePlayerController();
}

// Turns this rig into a replay of the recording. A time step that is missing or differs is only
// logged; playback starts in either case.
void PlayerRig::PlayRecording(const IRigInputRecording& recording, const PlaybackOptions& options) {
    const float recorded = recording.Globals.FixedTimeStep,
                running = VessenInputSystem::Instance().Globals().FixedTimeStep;
    // 0 stands for a recording without a stored step, so it must be tested before the comparison,
    // which would otherwise report a mismatch.
    if (recorded == 0.0f)
        Log::Warning("Recording has timestep of 0. It was recorded before saving this data. "
                     "We can't verify this recording was recorded at the proper framerate.");
    else if (recorded != running)
        Log::Error("Recordings must be played with the same timestep they were recorded with. "
                   "Recording timestep: {} Global timestep: {}",
                   recorded, running);
    Initialize(recording.CreateInputState(options));
    isAuthoredPlayback = recording.IsAuthored;
}

void PlayerRig::EnablePlayerController() {
    // All controllers go off first, so that two never pose the same rig and a rig without input is
    // left with none running.
    for (const Ref<RigController>& controller : GetComponents<RigController>())
        controller->SetEnabled(false);
    if (!Input)
        return;
    // The type of the input decides: a headset input, live or replayed, takes the XR controller
    // and any other input the desktop one.
    Controller = XRInput() ? Ref<RigController>(xrRigController) : desktopRigController;
    Controller->SetEnabled(true);
}

XRRigInputState* PlayerRig::XRInput() const {
    return dynamic_cast<XRRigInputState*>(Input.get());
}

bool PlayerRig::IsInAuthorMode() const {
    // A clone follows the flag of its recording, while the global setting counts for the real
    // player alone.
    return isAuthoredPlayback || (IsReal && VessenCoreSettings::Get().AuthoringModeEnabled);
}

RigPose RigPose::Of(const PlayerRig& rig) {
    using TransformHelpers::ToLocalStruct;
    // Reads all three parts without a test, so the rig must have its head and both hands.
    return {ToLocalStruct(rig.Head->GetTransform()), ToLocalStruct(rig.LeftHand->GetTransform()),
            ToLocalStruct(rig.RightHand->GetTransform())};
}

void RigPose::Describe(TypeInfo<RigPose>& type) {
    type.Field("Head", &RigPose::Head).Field("LeftHand", &RigPose::LeftHand).Field("RightHand", &RigPose::RightHand);
}

}
