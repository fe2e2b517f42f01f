/*
 * Turns a jointed body by pulling the point that a hand took hold of towards that hand. The letter
 * spinner builds on this: grabbing frees the wheel, and once it is let go and turns slowly, it
 * rolls on to the nearest rung and is frozen there until the next grab.
 */
#include "kappel/controls/Dials.h"

namespace vessen::inline kappel {

VESSEN_REGISTER(KVRInteractableRotator);
VESSEN_REGISTER(KVRLetterSpinner);

void KVRInteractableRotator::Describe(TypeInfo<KVRInteractableRotator>& type) {
    type.Extends<KVRInteractable>().Field("Stiffness", &KVRInteractableRotator::Stiffness).ExecuteAfter<KVRHand>();
}

void KVRInteractableRotator::Awake() {
    KVRInteractable::Awake();
    GetRigidbody()->SetMaxAngularVelocity(100.0f);
}

void KVRInteractableRotator::BeginInteraction(KVRHand& hand) {
    KVRInteractable::BeginInteraction(hand);
    attachPoints.push_back(GetTransform().InverseTransformPoint(hand.GetTransform().Position()));
}

void KVRInteractableRotator::EndInteraction(KVRHand& hand) {
    // The hand's index has to be found before the base call ends the interaction, as attachPoints
    // runs parallel to AttachedHands.
    if (const auto holder = std::find(AttachedHands.begin(), AttachedHands.end(), &hand); holder != AttachedHands.end())
        attachPoints.erase(attachPoints.begin() + (holder - AttachedHands.begin()));
    KVRInteractable::EndInteraction(hand);
}

void KVRInteractableRotator::FixedUpdate() {
    constexpr float DampingRatio = 0.8f;
    if (const Ref<KVRHand> hand = AttachedHand()) {
        const Vector3 point = GetTransform().TransformPoint(attachPoints.front());
        const Vector3 spring = Stiffness * (hand->GetTransform().Position() - point);
        // 2·sqrt(Stiffness) is critical damping for a unit mass, which fits since the force is
        // applied as an acceleration. A stiffness of 1000 gives 2 · 31.6 · 0.8, about 50.6 per
        // second, a little under critical.
        const Vector3 damper =
            2.0f * std::sqrt(Stiffness) * DampingRatio * (hand->Body->Velocity() - GetRigidbody()->Velocity());
        GetRigidbody()->AddForceAtPosition(spring + damper, point, ForceMode::Acceleration);
    }
    CurrentAngle = Angle(IdentityRotation, GetTransform().Rotation());
}

void KVRLetterSpinner::Describe(TypeInfo<KVRLetterSpinner>& type) {
    type.Extends<KVRInteractableRotator>().Field("SnapDistance", &KVRLetterSpinner::SnapDistance);
}

int KVRLetterSpinner::GetIndex() const {
    // A rung is 360 / 27, about 13.33 degrees. At 40 degrees the index is 3, a D; at 355 the
    // quotient 26.6 rounds to 27, which the remainder wraps to 0, an A.
    return RoundToInt(GetTransform().LocalEulerAngles().z / RungAngleInterval) % static_cast<int>(LETTERLIST.size());
}

void KVRLetterSpinner::BeginInteraction(KVRHand& hand) {
    // A settled wheel is kinematic, and forces wouldn't move it.
    GetRigidbody()->SetKinematic(false);
    KVRInteractableRotator::BeginInteraction(hand);
}

void KVRLetterSpinner::FixedUpdate() {
    KVRInteractableRotator::FixedUpdate();
    if (!IsGrabbed())
        SettleOnRung();
    // Taken after settling, so that a speed handed back there is the one remembered for the next
    // step.
    lastAngularVelocity = GetRigidbody()->AngularVelocity();
}

void KVRLetterSpinner::SettleOnRung() {
    constexpr float Still = 0.001f, Slow = 0.5f;  // rad/s
    Rigidbody& body = *GetRigidbody();
    // About its own axis, so that it works whichever way it faces.
    const float speed = std::abs(Dot(body.AngularVelocity(), GetTransform().Forward()));
    // A faster wheel spins on freely, and one already still or frozen is left where it is.
    if (body.IsKinematic() || speed <= Still || speed >= Slow)
        return;

    const Vector3 angles = GetTransform().LocalEulerAngles();
    const float rung = RungAngleInterval * Round(angles.z / RungAngleInterval);
    // Between rungs the wheel gets its last speed back, so that it doesn't stop there. At 44
    // degrees it is 4 from the rung at 40 and rolls on; at 40.6 it is within the default 1 and
    // snaps to 40.
    if (std::abs(angles.z - rung) > SnapDistance)
        return body.SetAngularVelocity(lastAngularVelocity);
    body.SetKinematic(true);
    GetTransform().SetLocalRotation(Euler(angles.x, angles.y, rung));
}

}
