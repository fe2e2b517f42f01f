/*
 * Lets a spot take an item out of the hands and hold it. Snappables enter their colliders in the
 * mapper when they wake, and a spot's trigger callbacks use it to find the snappable behind a
 * collider. Entering the trigger makes the hands let go; staying in it pulls the item closer until
 * it is within AttachRange and gets attached. From then on the spot's FixedUpdate does the
 * pulling, and detaches the item once it is beyond DropDistance.
 */
#include "kappel/controls/Snapping.h"

#include "engine/scene/Scene.h"
#include "kappel/hands/KVRHelpers.h"

namespace vessen::inline kappel {
namespace {

// A pair brings the ordering that std::map needs for its keys.
std::pair<uint32_t, uint32_t> KeyOf(ObjectId id) {
    return {id.Index, id.Generation};
}

}

VESSEN_REGISTER(KVRSnappable);
VESSEN_REGISTER(KVRSnapSpot);
VESSEN_REGISTER(KVRAttachPointMapper);

void KVRSnappable::Describe(TypeInfo<KVRSnappable>& type) {
    type.Field("OnAttach", &KVRSnappable::OnAttach).Field("OnDetach", &KVRSnappable::OnDetach);
}

void KVRSnappable::Awake() {
    Item = GetComponentInParent<KVRInteractableItem>();
    // Without an item the colliders are still registered, but Candidate turns such a snappable
    // down.
    if (!Item)
        Log::Error("No KVRInteractableItem found on this object. {}", Name());
    mapper = KVRAttachPointMapper::Instance();
    for (const Ref<Collider>& collider : GetComponentsInChildren<Collider>()) {
        mapper->Register(*collider, *this);
        // Noted only after Register succeeded: it throws for a collider that another snappable
        // owns, and OnDestroy must not remove that entry.
        registered.push_back(collider);
    }
}

void KVRSnappable::OnDestroy() {
    if (mapper)
        for (const Ref<Collider>& collider : registered)
            mapper->Deregister(collider);
}

void KVRSnappable::PullTowards(const KVRSnapSpot& spot) {
    Rigidbody& body = *Item->GetRigidbody();
    const Transform &own = GetTransform(), &place = spot.GetTransform();
    const float dt = Time::FixedDeltaTime();
    // A quarter of the correction that would arrive in one step: at rest, 0.04 m away and with
    // steps of 0.01 s, that is 1 of 4 m/s, so the item eases in instead of jumping.
    body.AddForce(((place.Position() - own.Position()) / dt - body.Velocity()) * VelocityEaseFactor,
                  ForceMode::VelocityChange);
    if (spot.MatchRotation)
        body.AddTorque((KVRHelpers::RotationError(own.Rotation(), place.Rotation()) / dt - body.AngularVelocity()) *
                           VelocityEaseFactor,
                       ForceMode::VelocityChange);
}

void KVRSnappable::Attached(KVRSnapSpot& spot) {
    Rigidbody& body = *Item->GetRigidbody();
    // The item keeps its present offset from this point: with the spot at 1.0, the item at 0.7 and
    // this point at 0.8 along an axis, the item goes to 0.9.
    body.MovePosition(spot.GetTransform().Position() + Item->GetTransform().Position() - GetTransform().Position());
    if (spot.MatchRotation)
        body.MoveRotation(spot.GetTransform().Rotation());
    body.SetVelocity({});
    body.SetAngularVelocity({});
    AttachedTo = spot;
    OnAttach.Emit(spot);
}

void KVRSnappable::Detached(KVRSnapSpot& spot) {
    AttachedTo = nullptr;
    OnDetach.Emit(spot);
}

void KVRSnapSpot::Describe(TypeInfo<KVRSnapSpot>& type) {
    type.Field("AttachRange", &KVRSnapSpot::AttachRange)
        .Field("DropDistance", &KVRSnapSpot::DropDistance)
        .Field("MatchRotation", &KVRSnapSpot::MatchRotation)
        .Field("OnAttach", &KVRSnapSpot::OnAttach)
        .Field("OnDetach", &KVRSnapSpot::OnDetach)
        .Method("Detach", &KVRSnapSpot::Detach);
}

Ref<KVRSnappable> KVRSnapSpot::Candidate(const Collider& collider) const {
    const Ref<KVRSnappable> snappable =
        IsAttached() ? nullptr : KVRAttachPointMapper::Instance().GetAttachPoint(collider);
    return snappable && snappable->Item && !snappable->AttachedTo ? snappable : nullptr;
}

float KVRSnapSpot::DistanceTo(const KVRSnappable& snappable) const {
    return Distance(snappable.GetTransform().Position(), GetTransform().Position());
}

void KVRSnapSpot::OnTriggerEnter(Collider& other) {
    if (const Ref<KVRSnappable> snappable = Candidate(other))
        snappable->Item->DetachAllHands();
}

void KVRSnapSpot::OnTriggerStay(Collider& other) {
    if (const Ref<KVRSnappable> snappable = Candidate(other))
        DistanceTo(*snappable) < AttachRange ? Attach(*snappable) : snappable->PullTowards(*this);
}

void KVRSnapSpot::FixedUpdate() {
    // With the default distances an attached item that is knocked 0.05 m away is pulled back; only
    // beyond 0.1 m is it let go.
    if (IsAttached())
        DistanceTo(*AttachedSnappable) > DropDistance ? Detach() : AttachedSnappable->PullTowards(*this);
}

// The snappable's own event fires before the spot has stored anything, so its listeners still find
// IsAttached false. The spot's event comes last, when both sides agree.
void KVRSnapSpot::Attach(KVRSnappable& snappable) {
    snappable.Attached(*this);
    AttachedItem = snappable.Item;
    AttachedSnappable = snappable;
    OnAttach.Emit(snappable.Item);
}

void KVRSnapSpot::Detach() {
    if (!IsAttached())
        return;
    AttachedSnappable->Detached(*this);
    AttachedSnappable = nullptr;
    // The exchange empties AttachedItem before the event goes out, so listeners find the spot free
    // and still receive the item.
    OnDetach.Emit(std::exchange(AttachedItem, nullptr));
}

KVRAttachPointMapper& KVRAttachPointMapper::Instance() {
    return FindSingle<KVRAttachPointMapper>();
}

void KVRAttachPointMapper::Register(const Collider& collider, KVRSnappable& snappable) {
    // An existing entry is left as it was, so the first owner keeps the collider when this throws.
    if (!colliders.emplace(KeyOf(collider.Id()), snappable).second)
        throw Error("The collider [{}] belongs to a snappable already.", collider.ToString());
}

void KVRAttachPointMapper::Deregister(Ref<Collider> collider) {
    colliders.erase(KeyOf(collider.Id()));
}

Ref<KVRSnappable> KVRAttachPointMapper::GetAttachPoint(const Collider& collider) const {
    const auto found = colliders.find(KeyOf(collider.Id()));
    return found == colliders.end() ? nullptr : found->second;
}

}
