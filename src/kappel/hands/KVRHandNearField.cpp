/*
 * Lets a hand draw in an item that is inside its near-field trigger but not yet grabbed. Trigger
 * events keep nearFieldCollisions filled with nearby colliders. While the hold button is down,
 * UpdateNearField chooses the nearest item from that set and PullNear drives it toward the hand
 * with forces. The choice stays in nearFieldItem between calls, so an item that comes closer later
 * does not replace it.
 */
#include "kappel/hands/KVRHand.h"

#include "kappel/grabbables/KVRInteractable.h"
#include "utilities/numbers/AmbitMath.h"
#include "utilities/physics/TriggerStreams.h"

namespace vessen::inline kappel {
namespace {

/// The cosine, from the hand's forward direction, past which an item counts as behind it.
constexpr float Behind = -0.3f;

Ref<KVRInteractable> InteractableOfBody(const Collider& collider) {
    const Ref<Rigidbody> body = collider.AttachedRigidbody();
    return body ? body->GetComponent<KVRInteractable>() : nullptr;
}

}

bool KVRHand::ValidNearFieldCollider(const Collider& collider) {
    // ValidGrabbableCollider has to come first, since the interactable found here is used without
    // a null check.
    return ValidGrabbableCollider(collider) && collider.GetComponentInParent<KVRInteractable>()->CanBeNearFieldGrabbed;
}

void KVRHand::ListenToNearField() {
    TriggerStreams& streams = TriggerStreams::Of(*NearFieldCollider);
    streams.OnEnter.Subscribe(this, [this](Ref<Collider> other) {
        if (InteractableOfBody(*other))
            nearFieldCollisions.StartCollision(*other);
    });
    // Exits are not filtered as entries are: a collider whose body has changed since it entered
    // must still be taken out.
    streams.OnExit.Subscribe(this, [this](Ref<Collider> other) { nearFieldCollisions.EndCollision(*other); });
}

Ref<KVRInteractable> KVRHand::FindNearFieldItem() {
    const Vector3 position = GetTransform().Position();
    Ref<KVRInteractable> nearest;
    float least = Infinity;
    for (const Ref<Collider>& collider : nearFieldCollisions.GetColliding()) {
        // An item made only of concave colliders is therefore never found.
        if (!collider->IsConvex())
            continue;
        if (const float distance = Distance(position, collider->ClosestPoint(position)); distance < least) {
            least = distance;
            nearest = InteractableOfBody(*collider);
        }
    }
    return nearest;
}

void KVRHand::UpdateNearField() {
    if (HoldButtonPressed() && !nearFieldItem)
        nearFieldItem = FindNearFieldItem();
    // Comes after the search, so a found item that is already grabbed is let go in the same call.
    if (nearFieldItem && (nearFieldItem->IsGrabbed() || !HoldButtonPressed()))
        nearFieldItem = nullptr;
    // While the hand interacts, the chosen item is kept but not pulled.
    if (!nearFieldItem || IsInteracting())
        return;

    const Vector3 position = GetTransform().Position();
    const std::optional<Vector3> nearest = nearFieldItem->NearestPoint(position, &Collider::ClosestPoint);
    const Ref<Rigidbody> body = nearFieldItem->GetRigidbody();
    // The dot product of two unit vectors is a cosine: 1 straight ahead, 0 to the side, and -0.3
    // at about 107 degrees from forward. An item beyond that is given up, though the next call
    // searches again if the button is still held.
    if (!nearest || !body || Dot(Normalized(*nearest - position), GetTransform().Forward()) < Behind)
        nearFieldItem = nullptr;
    else
        PullNear(*body, *nearest);
}

void KVRHand::PullNear(Rigidbody& item, const Vector3& nearestPoint) const {
    const Params& params = Params::Instance();
    const Ray ahead{GetTransform().Position(), GetTransform().Forward()};
    // Dividing by the squared step makes the settings a distance gained per step. With a 0.02 s
    // step, 0.001 becomes 2.5 m/s², which adds 0.05 m/s, or 0.001 m of travel per step.
    const float stepSquared = Time::FixedDeltaTime() * Time::FixedDeltaTime();
    item.AddForce(Normalized(ahead.Origin - nearestPoint) * params.NearFieldAcceleration / stepSquared,
                  ForceMode::Acceleration);
    item.AddForce(-AmbitMath::OffsetFromRay(nearestPoint, ahead) * params.NearFieldSpringAcceleration / stepSquared,
                  ForceMode::Acceleration);
    // Removes a share of the velocity difference, so the item follows a moving hand: with a
    // damping of 0.1, a resting item gains 0.2 m/s in a step from a hand moving at 2 m/s.
    item.AddForce((GetVelocityEstimation() - item.Velocity()) * params.NearFieldItemDamping, ForceMode::VelocityChange);
    item.AddTorque(-item.AngularVelocity() * params.NearFieldItemDamping, ForceMode::VelocityChange);
}

}
