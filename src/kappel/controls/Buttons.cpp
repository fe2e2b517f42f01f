/*
 * Turns the movement of a sprung body into button states. Each fixed step holds the body to its
 * axis, measures how far it is from rest, sets a velocity back towards rest, and compares the new
 * pushed state with the last one. The hover button needs no body and passes hand contact on as
 * events.
 */
#include "kappel/controls/Buttons.h"

namespace vessen::inline kappel {

VESSEN_REGISTER(KVRButton);
VESSEN_REGISTER(KVRHoverButton);

void KVRButton::Describe(TypeInfo<KVRButton>& type) {
    type.Field("Rigidbody", &KVRButton::Rigidbody)
        .Field("DistanceToEngage", &KVRButton::DistanceToEngage)
        .Field("PositionMagic", &KVRButton::PositionMagic);
}

void KVRButton::Awake() {
    // The marker hangs under the parent and not under the button, so pushing the button doesn't
    // move the rest point.
    initialPosition =
        GameObject::Create(fmt::format("[{}] Initial Position", Name()), GetTransform().Parent())->GetTransform();
    constrainedPosition = GetTransform().LocalPosition();
    constrainedRotation = GetTransform().LocalRotation();
    if (!Rigidbody)
        Rigidbody = GetComponent<engine::Rigidbody>();
    if (!Rigidbody) {
        Log::Error("There is no rigidbody attached to this button.");
        return SetEnabled(false);
    }
}

void KVRButton::FixedUpdate() {
    ConstrainPosition();
    const Vector3 toRest = initialPosition->Position() - GetTransform().Position();
    CurrentDistance = Length(toRest);
    // At a step of 0.02 s the default pull is a factor of 20: 0.05 m from rest gives 1 m/s.
    Rigidbody->SetVelocity(toRest * PositionMagic * Time::FixedDeltaTime());

    // The exchange stores the new state and returns the old. Distances of 0.07, 0.08, 0.08 and
    // 0.07 against 0.075 give ButtonDown in the second step and ButtonUp in the fourth.
    ButtonWasPushed = std::exchange(ButtonIsPushed, CurrentDistance > DistanceToEngage);
    ButtonDown = ButtonIsPushed && !ButtonWasPushed;
    ButtonUp = ButtonWasPushed && !ButtonIsPushed;
}

void KVRButton::ConstrainPosition() {
    constrainedPosition.y = GetTransform().LocalPosition().y;
    GetTransform().SetLocalPose(constrainedPosition, constrainedRotation);
}

void KVRHoverButton::Describe(TypeInfo<KVRHoverButton>& type) {
    type.Extends<KVRInteractable>()
        .Field("OnPress", &KVRHoverButton::OnPress)
        .Field("OnUnpress", &KVRHoverButton::OnUnpress);
}

}
