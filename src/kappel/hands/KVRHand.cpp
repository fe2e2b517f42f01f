/*
 * Runs one tracked hand from waiting for its device to its per-step upkeep. PreInitialize has to
 * come first, since it sets the player and the device; FixedUpdate then polls the device and calls
 * Initialize once, when it is ready. After that each step refreshes the buttons, lets
 * UpdateInteraction act on them, and only then updates haptics and visibility, which depend on
 * whether something is held. The pose history filled at the end feeds the velocity estimates.
 */
#include "kappel/hands/KVRHand.h"

#include "core/player/PlayerRig.h"
#include "engine/render/Renderer.h"
#include "kappel/devices/RigDevices.h"
#include "kappel/hands/KVRHelpers.h"
#include "kappel/hands/KVRPhysicalController.h"
#include "kappel/hands/KVRPlayer.h"
#include "utilities/physics/TriggerStreams.h"
#include "utilities/scene/GameQuery.h"

namespace vessen::inline kappel {
namespace {

constexpr uint16_t ShortPulse = 100, LongestPulse = 3000;  // µs

}

VESSEN_REGISTER(KVRHand);
VESSEN_REGISTER_AS(KVRHand::Params, "KVRHandParams");

void KVRHand::Params::Describe(TypeInfo<Params>& type) {
    type.Field("NearFieldItemDamping", &Params::NearFieldItemDamping)
        .Field("NearFieldAcceleration", &Params::NearFieldAcceleration)
        .Field("NearFieldSpringAcceleration", &Params::NearFieldSpringAcceleration);
}

void KVRHand::Describe(TypeInfo<KVRHand>& type) {
    type.Field("HoldButton", &KVRHand::HoldButton)
        .Field("UseButton", &KVRHand::UseButton)
        .Field("PhysicalController", &KVRHand::PhysicalController)
        .Field("NearFieldCollider", &KVRHand::NearFieldCollider)
        .Field("GhostRenderers", &KVRHand::GhostRenderers)
        .Method("EndInteraction", &KVRHand::EndInteraction);
    // Items in turn run after the hand, so one step passes from the rig and device through the
    // hand to what it holds.
    type.ExecuteAfter<PlayerRig>().ExecuteAfter<KappelXRInputDevice>();
}

void KVRHand::PreInitialize(KVRPlayer& player) {
    Player = player;
    visibilityLocked = false;
    InputDevice = RigDevices::Add(GetGameObject(), player.CurrentIntegrationType);
    InputDevice->Hand = this;
}

void KVRHand::Initialize() {
    Body = GameQuery::GetOrAddComponent<Rigidbody>(*this);
    // Kinematic, so forces and collisions don't push the hand off its tracked pose.
    Body->SetKinematic(true);
    Body->SetUseGravity(false);
    Body->SetMaxAngularVelocity(std::numeric_limits<float>::max());

    hoverColliders = InputDevice->GetTrackedColliders();
    // Each hover collider reports on its own, which is why the handlers must cope with one
    // interactable being entered several times.
    for (const Ref<Collider>& collider : hoverColliders) {
        TriggerStreams& streams = TriggerStreams::Of(*collider);
        streams.OnEnter.Subscribe(this, [this](Ref<Collider> other) { GrabTriggerEnter(*other); });
        streams.OnExit.Subscribe(this, [this](Ref<Collider> other) { GrabTriggerEnd(*other); });
    }
    ListenToNearField();

    PhysicalController->Initialize(*this, false);
    PhysicalController->On();
    if (Player->AutomaticallySetControllerTransparency)
        for (const Ref<Renderer>& ghost : GhostRenderers)
            KVRHelpers::SetTransparent(ghost->OwnMaterial(), Color::White.WithAlpha(0.7f));
    // Set directly, without SetVisibility, so the ghost renderers keep the enabled state they had.
    CurrentVisibility = VisibilityLevel::Ghost;
    // Leaving Uninitialized is what lets FixedUpdate go past its early return, and what keeps
    // Initialize from running again.
    CurrentHandState = HandState::Idle;
}

void KVRHand::FixedUpdate() {
    if (CurrentHandState == HandState::Uninitialized) {
        if (InputDevice && InputDevice->ReadyToInitialize())
            Initialize();
        return;
    }

    UpdateNearField();
    gripInputs.FrameReset(InputDevice, KVRButtons::Grip);
    triggerInputs.FrameReset(InputDevice, KVRButtons::Trigger);
    UpdateInteraction();
    // Checked after UpdateInteraction, so a grab made in this step already stops the hover pulse.
    if (InputDevice && Player->VibrateOnHover && !IsInteracting() && IsHovering())
        InputDevice->TriggerHapticPulse(ShortPulse);
    UpdateVisibility();
    // Recorded last, so an estimate asked for during UpdateInteraction covers the motion up to the
    // previous step.
    lastPositions.Add(GetTransform().Position());
    lastRotations.Add(GetTransform().Rotation());
}

const KVRButtonInputs& KVRHand::Input(KVRButtons button) const {
    return GripOrTrigger(button, gripInputs, triggerInputs);
}

bool KVRHand::IsRight() const {
    return Player->RightHand == this;
}

const Transform& KVRHand::CurrentTransform() const {
    return PhysicalController && PhysicalController->State() ? PhysicalController->GetTransform() : GetTransform();
}

Vector3 KVRHand::GetVelocityEstimation() const {
    // Index 0 is the oldest sample. A single one shows no motion, so the estimate is zero.
    const int samples = lastPositions.CurrentSize();
    if (samples <= 1)
        return {};
    return (lastPositions.GetValueAt(samples - 1) - lastPositions.GetValueAt(0)) /
           (Time::FixedDeltaTime() * static_cast<float>(samples));
}

Vector3 KVRHand::GetAngularVelocityEstimation() const {
    const int samples = lastRotations.CurrentSize();
    if (samples <= 1)
        return {};
    // Uses just the last two rotations, so it reacts faster than the position estimate, which
    // spans up to five samples.
    return KVRHelpers::RotationError(lastRotations.GetValueAt(samples - 2), lastRotations.GetValueAt(samples - 1)) /
           Time::FixedDeltaTime();
}

void KVRHand::UpdateVisibility() {
    const VisibilityLevel whileHolding =
        Player->MakeControllerInvisibleOnInteraction ? VisibilityLevel::Invisible : VisibilityLevel::Ghost;
    // Without physical hands CurrentHandState is left as it is. Items read that state to decide
    // whether a hovering hand is idle.
    if (!Player->PhysicalHands) {
        if (Player->MakeControllerInvisibleOnInteraction)
            SetVisibility(IsInteracting() ? whileHolding : VisibilityLevel::Ghost);
        return;
    }

    // Entering a state other than Idle locks further changes until UpdateInteraction sees the use
    // button released. A hand that pressed it on nothing therefore stays Visible even if it
    // catches something while the button is down.
    const auto enter = [this](HandState state, VisibilityLevel level) {
        if (CurrentHandState == state || visibilityLocked)
            return;
        visibilityLocked = state != HandState::Idle;
        SetVisibility(level);
        CurrentHandState = state;
    };
    // A use press that grabs something has done so in UpdateInteraction already, so it takes the
    // second branch in the same step. Something held by the hold button alone matches no branch
    // and changes nothing.
    if (UseButtonPressed() && !IsInteracting())
        enter(HandState::GripDownNotInteracting, VisibilityLevel::Visible);
    else if (UseButtonDown() && IsInteracting())
        enter(HandState::GripDownInteracting, whileHolding);
    else if (!IsInteracting())
        enter(HandState::Idle, VisibilityLevel::Ghost);
}

void KVRHand::SetVisibility(VisibilityLevel level) {
    // The level is stored even when the transparency is not managed here; the renderers are
    // touched only on a real change.
    if (std::exchange(CurrentVisibility, level) != level && Player->AutomaticallySetControllerTransparency)
        for (const Ref<Renderer>& ghost : GhostRenderers)
            ghost->SetEnabled(level == VisibilityLevel::Ghost);
}

void KVRHand::ForceGhost() {
    SetVisibility(VisibilityLevel::Ghost);
    PhysicalController->Off();
}

void KVRHand::TriggerHapticPulse(uint16_t durationMicroSec) {
    if (!InputDevice)
        return;
    // Longer pulses are dropped, not shortened: 2999 goes through, 3000 only logs.
    if (durationMicroSec < LongestPulse)
        InputDevice->TriggerHapticPulse(durationMicroSec);
    else
        Log::Warning("You're trying to pulse for over 3000 microseconds, you probably don't want to do that. "
                     "If you do, use KVRHand.LongHapticPulse(float seconds)");
}

void KVRHand::LongHapticPulse(float seconds) {
    // Each call starts a routine of its own, so a second call runs beside the first instead of
    // extending it.
    StartCoroutine(PulseUntil(Time::Now() + seconds));
}

Routine KVRHand::PulseUntil(double endTime) {
    // One short pulse per frame up to a fixed end time; zero or negative seconds give none.
    while (Time::Now() < endTime) {
        TriggerHapticPulse(ShortPulse);
        co_await WaitForNextFrame();
    }
}

}
