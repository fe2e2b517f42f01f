/*
 * Reads a hinge's angle as a value between its limits and turns that into Off, Mid or On. Each
 * fixed step compares the new position with the last; reaching On runs Engage, which may drop the
 * hands, lock the lever or rest it for a while, and then emits OnEngage. The motor is switched off
 * while the handle is held and on again at release. A lock lasts until ResetLock, a trigger's rest
 * until its wait has run out.
 */
#include "kappel/controls/KVRLever.h"

#include "core/audio/FmodAudio.h"
#include "engine/physics/HingeJoint.h"

namespace vessen::inline kappel {

VESSEN_REGISTER(KVRLever);

void KVRLever::Describe(TypeInfo<KVRLever>& type) {
    type.Field("Hinge", &KVRLever::Hinge)
        .Field("Handle", &KVRLever::Handle)
        .Field("DetachOnEngage", &KVRLever::DetachOnEngage)
        .Field("LockOnEngage", &KVRLever::LockOnEngage)
        .Field("Type", &KVRLever::Type)
        .Field("EngageWaitTime", &KVRLever::EngageWaitTime)
        .Field("EngageActivationPoint", &KVRLever::EngageActivationPoint)
        .Field("DisengageActivationPoint", &KVRLever::DisengageActivationPoint)
        .Field("OnEngage", &KVRLever::OnEngage)
        .Field("OnDisengage", &KVRLever::OnDisengage)
        .Field("LeverEngageSound", &KVRLever::LeverEngageSound)
        .Method("SetValue", &KVRLever::SetValue)
        .Method("ResetLock", &KVRLever::ResetLock);
    // The hinge takes its start pose as it wakes.
    type.ExecuteAfter<HingeJoint>();
}

void KVRLever::Awake() {
    Hinge->GetBody()->SetMaxAngularVelocity(100.0f);
    Handle->OnBeginInteraction.Subscribe(this, [this] { Hinge->SetUseMotor(false); });
    Handle->OnEndInteraction.Subscribe(this, [this] { Hinge->SetUseMotor(true); });
    // Has to come before the limits are read, as it may set default ones.
    CheckHinge();
    travelMin = Hinge->Limits().Min;
    travelMax = Hinge->Limits().Max;
    hingeInitialLocalRotation = Hinge->GetTransform().LocalRotation();
    // Position is worked out from CurrentValue, so the value comes first. With both set here, a
    // lever that wakes engaged doesn't emit OnEngage in its first step.
    CurrentValue = GetValue();
    CurrentLeverPosition = GetPosition();
}

void KVRLever::CheckHinge() {
    const Ref<Rigidbody> connected = Hinge->ConnectedBody();
    if (!connected || Hinge->GetTransform().Parent() != &connected->GetTransform())
        Log::Error(
            "KVRLever HingeJoint.connectedBody is not the HingeJoint parent. Behavior may depend on orientation.");
    if (!Hinge->UseLimits()) {
        Log::Error("KVRLever HingeJoint must use limits. Setting default limits.");
        Hinge->SetUseLimits(true);
        Hinge->SetLimits({0.0f, 90.0f});
    }
}

void KVRLever::FixedUpdate() {
    // Read before the update overwrites it. With the default points, values of 0.7, 0.8 and 0.7
    // are Mid, On and Mid: OnEngage in the second step, OnDisengage in the third.
    const bool wasOn = CurrentLeverPosition == LeverPosition::On;
    CurrentValue = GetValue();
    CurrentLeverPosition = GetPosition();
    const bool isOn = CurrentLeverPosition == LeverPosition::On;
    if (isOn && !wasOn) {
        Engage();
        OnEngage.Emit();
    } else if (wasOn && !isOn) {
        OnDisengage.Emit();
    }

    if (Type == LeverType::Toggle)
        DriveToNearerSide();
    // Zero means that no wait is running. Engage comes earlier in the step, so the step that
    // engages already counts towards the wait.
    if (engageWait > 0.0f && (engageWait -= Time::FixedDeltaTime()) <= 0.0f) {
        Handle->CanBeGrabbed = true;
        Hinge->SetUseMotor(true);
    }
}

void KVRLever::DriveToNearerSide() {
    JointMotor motor = Hinge->Motor();
    // Keeps the motor's speed and changes its direction alone: -60 becomes 60 at a value of 0.6.
    // Exactly 0.5 goes to the lower side.
    motor.TargetVelocity = std::copysign(motor.TargetVelocity, CurrentValue > 0.5f ? 1.0f : -1.0f);
    Hinge->SetMotor(motor);
}

float KVRLever::GetValue() const {
    // With limits of -30 and 60 degrees, an angle of 15 gives 0.5.
    return InverseLerp(travelMin, travelMax, Hinge->Angle());
}

void KVRLever::SetValue(float value) {
    const float angle = Lerp(travelMin, travelMax, value);
    // The axis is given in the hinge's own space.
    Hinge->GetTransform().SetLocalRotation(hingeInitialLocalRotation * AngleAxis(angle, Hinge->Axis()));
    // Otherwise the body would carry its old swing on from the new pose.
    Hinge->GetBody()->SetAngularVelocity({});
    Hinge->GetBody()->SetVelocity({});
}

// Judges CurrentValue and not the hinge's present angle, so after SetValue it still answers for
// the last step. With the default points 0.15 is Off, 0.5 is Mid and 0.75 is On.
KVRLever::LeverPosition KVRLever::GetPosition() const {
    if (CurrentValue <= DisengageActivationPoint)
        return LeverPosition::Off;
    return CurrentValue >= EngageActivationPoint ? LeverPosition::On : LeverPosition::Mid;
}

void KVRLever::Engage() {
    // Comes first because the end of an interaction turns the motor on, and a trigger has to turn
    // it off below.
    if (DetachOnEngage)
        Handle->DetachAllHands();
    if (LockOnEngage) {
        // Engaging again while locked must not add a second layer, since ResetLock has a handle to
        // just one.
        if (!leverKinematic)
            leverKinematic = Handle->KinematicState().AddOverrideLayer(true);
        Handle->CanBeGrabbed = false;
        // Carries the lever on from the point where it engaged to its upper limit.
        SetValue(1.0f);
    } else if (Type == LeverType::Trigger) {
        // Even a wait of nothing has to end, in this step, or the handle would stay out of reach for good.
        engageWait = std::max(EngageWaitTime, std::numeric_limits<float>::min());
        Handle->CanBeGrabbed = false;
        Hinge->SetUseMotor(false);
    }
    if (!LeverEngageSound.IsEmpty())
        FmodAudio::PlayOneShot(LeverEngageSound, Hinge->GetTransform().Position());
}

// Ends a lock and does nothing without one, so a trigger's wait isn't cut short. The emptied
// handle lets the next engagement lock again. The lever still counts as On and has to leave it
// before OnEngage can come again.
void KVRLever::ResetLock() {
    if (!leverKinematic)
        return;
    Handle->KinematicState().RemoveOverrideLayer(std::exchange(leverKinematic, {}));
    Handle->CanBeGrabbed = true;
}

}
