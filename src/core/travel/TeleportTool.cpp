/*
 * Turns the two thumbsticks into teleports and flick turns, both of which end in the same
 * coroutine. Pushing a stick forward shows that hand's arc, and letting it back lands at the arc's
 * destination. Each hand's control goes from Off to Show, then back to Off directly or by way of
 * Cancel. The fixed step reads the sticks first and applies the blocks last, so an arc that may
 * not be shown is cancelled in the step that opened it.
 */
#include "core/travel/TeleportTool.h"

#include "core/assistants/CloningTool.h"
#include "core/audio/FmodAudio.h"
#include "core/harness/GameHarness.h"
#include "core/player/XRRigController.h"
#include "core/player/XRRigInputState.h"
#include "core/travel/TeleportDebugVisuals.h"
#include "core/travel/VRTeleporter.h"
#include "engine/scene/Scene.h"
#include "engine/xr/XRManager.h"

namespace vessen::inline core {
namespace {

constexpr float RumbleAmplitude = 0.6f, RumbleSeconds = 0.2f;

struct Blocks {
    struct Block {
        Ref<Object> Owner;
        std::function<bool()> Holds;
    };

    std::vector<Block> List;

    // Entries whose owner is gone are dropped before any condition is called, since a condition
    // may use its owner.
    bool AnyHolds() {
        std::erase_if(List, [](const Block& block) { return !block.Owner; });
        return std::ranges::any_of(List, [](const Block& block) { return block.Holds(); });
    }
};

}

VESSEN_REGISTER(TeleportTool);
VESSEN_REGISTER_AS(TeleportTool::Params, "TeleportToolParams");

void TeleportTool::Params::Describe(TypeInfo<Params>& type) {
    type.Field("FlickTurnAngle", &Params::FlickTurnAngle)
        .Field("FlickTurnRegisterThreshold", &Params::FlickTurnRegisterThreshold)
        .Field("FlickTurnExecuteThreshold", &Params::FlickTurnExecuteThreshold)
        .Field("MinWaitAfterActivation", &Params::MinWaitAfterActivation);
}

void TeleportTool::Describe(TypeInfo<TeleportTool>& type) {
    type.Extends<CoroutineBehaviour>()
        .Field("ShowTeleportControlThreshold", &TeleportTool::ShowTeleportControlThreshold)
        .Field("ExecuteTeleportControlThreshold", &TeleportTool::ExecuteTeleportControlThreshold)
        .Field("EnableDebugVisuals", &TeleportTool::EnableDebugVisuals)
        .Field("DebugVisualsPrefab", &TeleportTool::DebugVisualsPrefab)
        .Field("TeleportDurationSeconds", &TeleportTool::TeleportDurationSeconds)
        .Field("DisableTeleport", &TeleportTool::DisableTeleport);
    // The hands are posed by then, and what they hold has not yet been pulled after them.
    type.ExecuteAfter<XRRigController>();
}

Ref<TeleportTool> TeleportTool::Instance() {
    return FindCached<TeleportTool>();
}

// The condition is called from the fixed step for as long as the owner lives, and must not be an
// empty function, which would throw there.
void TeleportTool::BlockWhile(Ref<Object> owner, std::function<bool()> condition) {
    Service<Blocks>().List.push_back({owner, std::move(condition)});
}

void TeleportTool::Awake() {
    CoroutineBehaviour::Awake();
    rig = GetComponent<PlayerRig>();
    cloningTool = GetComponent<CloningTool>();
    leftControl.Teleporter = rig->LeftHand->GetComponentInChildren<VRTeleporter>();
    rightControl.Teleporter = rig->RightHand->GetComponentInChildren<VRTeleporter>();
}

void TeleportTool::FixedUpdate() {
    CoroutineBehaviour::FixedUpdate();
    HandleThumbstickInput(leftControl, rightControl);
    HandleThumbstickInput(rightControl, leftControl);
    const bool cloning = cloningTool && cloningTool->IsRecording();
    if (cloningTool && !cloning) {
        HandleFlickTurn(rightControl);
        HandleFlickTurn(leftControl);
    }

    // Blocks and DisableTeleport end arcs only; the flick turns above do not ask them. A cancelled
    // control is no longer in Show, so holding the stick while cloning emits the signal once per
    // push, not in every step.
    if (cloning || DisableTeleport || Service<Blocks>().AnyHolds())
        for (Control* control : {&leftControl, &rightControl})
            if (CancelTeleporter(*control) && cloning)
                TeleportAttemptedDuringCloning.Emit();
}

std::optional<Vector2> TeleportTool::StickOf(const Control& control) const {
    const XRRigInputState* input = rig->XRInput();
    return input ? ReadControl(input->GetInputsForHand(control.Hand).PrimaryJoystick) : std::nullopt;
}

void TeleportTool::HandleThumbstickInput(Control& control, Control& oppositeControl) {
    const std::optional<Vector2> stick = StickOf(control);
    if (!stick)
        return;
    // Only Off can open an arc, so a cancelled hand must first let its stick back. The newest arc
    // wins: if both sticks are pushed in one step, the left opens, then the right opens and
    // cancels it.
    if (control.State == ControlState::Off && stick->y > ShowTeleportControlThreshold) {
        ShowTeleporter(control);
        CancelTeleporter(oppositeControl);
    }
    // Letting the stick back resets any state to Off, but only an arc still showing is released; a
    // cancelled one ends without a teleport.
    if (stick->y < ExecuteTeleportControlThreshold &&
        std::exchange(control.State, ControlState::Off) == ControlState::Show)
        ReleaseTeleporter(control);
}

// Call it only after StickOf has given a value, which shows that the rig has input to dereference
// here.
void TeleportTool::ShowTeleporter(Control& control) {
    XRManager::SendHapticImpulse(*rig->XRInput()->GetInputsForHand(control.Hand).Machine.Device(), RumbleAmplitude,
                                 RumbleSeconds);
    control.State = ControlState::Show;
    control.Teleporter->ToggleDisplay(true);
    control.TimeInitiated = GameHarness::FixedTime();
}

bool TeleportTool::CancelTeleporter(Control& control) {
    if (control.State != ControlState::Show)
        return false;
    control.State = ControlState::Cancel;
    control.Teleporter->ToggleDisplay(false);
    return true;
}

void TeleportTool::ReleaseTeleporter(const Control& control) {
    control.Teleporter->ToggleDisplay(false);
    const std::optional<TeleportDestination>& destination = control.Teleporter->Destination();
    // The arc must have been up for longer than the minimum wait, so a brief push closes it
    // without moving the player.
    if (!destination || GameHarness::FixedTime() - control.TimeInitiated <= Params::Instance().MinWaitAfterActivation)
        return;
    const AmbitGuid& footstep = destination->FootstepSound;
    FmodAudio::PlayOneShot(footstep.IsEmpty() ? FmodEvents::Player_TeleportMove : footstep.EventPath(),
                           destination->Position);
    RunCoroutine(TeleportCoroutine(*destination));
}

void TeleportTool::HandleFlickTurn(Control& control) {
    const std::optional<Vector2> stick = StickOf(control);
    if (!stick)
        return;
    const Params& tuning = Params::Instance();
    // A turn is armed by pushing the stick sideways and made when it comes back. With thresholds
    // of 0.7 and 0.3, say, 0.8 arms a right turn, 0.5 waits and 0.2 turns. While the stick is out,
    // the side it was last on counts.
    if (std::abs(stick->x) > tuning.FlickTurnRegisterThreshold)
        control.Flick = stick->x > 0.0f ? FlickTurnDirection::Right : FlickTurnDirection::Left;
    if (std::abs(stick->x) >= tuning.FlickTurnExecuteThreshold || control.Flick == FlickTurnDirection::None)
        return;

    // Disarms as it reads the side, so one flick gives one turn.
    const bool left = std::exchange(control.Flick, FlickTurnDirection::None) == FlickTurnDirection::Left;
    const Transform& head = rig->Head->GetTransform();
    // The destination is the point below the head at the rig's own height, so the player turns on
    // the spot wherever they stand within the rig. Positive yaw is to the right, and the sum is
    // not wrapped: 170 plus 45 gives 215.
    RunCoroutine(TeleportCoroutine({.Position = {head.Position().x, GetTransform().Position().y, head.Position().z},
                                    .Orientation = TeleportDestination::YawOf(head.Forward()) +
                                                   (left ? -tuning.FlickTurnAngle : tuning.FlickTurnAngle)}));
}

}
