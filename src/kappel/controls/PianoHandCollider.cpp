/*
 * Moves a rigid body to the hand's pose through velocity changes, worked out anew in each physics
 * step after the hand's own update.
 */
#include "kappel/controls/PianoHandCollider.h"

#include "kappel/grabbables/KVRInteractableItem.h"

namespace vessen::inline kappel {

VESSEN_REGISTER(PianoHandCollider);

void PianoHandCollider::Describe(TypeInfo<PianoHandCollider>& type) {
    type.Field("Hand", &PianoHandCollider::Hand).ExecuteAfter<KVRHand>();
}

void PianoHandCollider::Awake() {
    body = GetComponentInParent<Rigidbody>();
    body->SetMaxAngularVelocity(std::numeric_limits<float>::max());
}

void PianoHandCollider::FixedUpdate() {
    const Transform &own = GetTransform(), &hand = Hand->GetTransform();
    const Vector3 spin = KVRInteractableItem::AngularVelocityFromQuaternionDifference(own.Rotation(), hand.Rotation());
    // The velocity that closes the gap in one step, less the present one: 0.02 m away, with steps
    // of 0.01 s and moving at 0.5 m/s, it gains 1.5 m/s.
    body->AddForce((hand.Position() - own.Position()) / Time::FixedDeltaTime() - body->Velocity(),
                   ForceMode::VelocityChange);
    body->AddTorque(spin - body->AngularVelocity(), ForceMode::VelocityChange);
}

}
