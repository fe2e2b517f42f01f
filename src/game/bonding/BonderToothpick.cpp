/*
 * Turns a touch at either end of a stick into a bond. Trigger hits and AttachNearestEnd both lead
 * to CollideWithEnd, which asks the fruit, moves it onto the socket, merges both sides into a new
 * compound and then records the fruit on the Bond's edge. The merge must come before the record,
 * because the edge is stored in the graph of the compound around the stick. A blade's hit is
 * passed to the Bond beside it.
 */
#include "game/bonding/BonderToothpick.h"

#include "core/audio/FmodAudio.h"
#include "engine/physics/Collision.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "game/bonding/Bond.h"
#include "game/bonding/CombinedObject.h"
#include "game/bonding/Knife.h"
#include "game/economy/Resource.h"
#include "kappel/grabbables/KVRInteractableItem.h"
#include "kappel/grabbables/KVRItemGrabGroup.h"
#include "utilities/physics/TriggerStreams.h"

namespace vessen::inline game {

namespace {

// Linear momentum and the world point where it acts, copied out because the bodies do not survive
// the merge.
struct Momentum {
    Vector3 Impulse, Center;
};

Momentum MomentumOf(const Rigidbody& body) {
    return {body.Velocity() * body.Mass(), body.WorldCenterOfMass()};
}

}

VESSEN_REGISTER(BonderToothpick);
VESSEN_REGISTER(VerticalBonderSpawner);

void BonderToothpick::Describe(TypeInfo<BonderToothpick>& type) {
    type.Field("EndColliderLeft", &BonderToothpick::EndColliderLeft)
        .Field("EndColliderRight", &BonderToothpick::EndColliderRight)
        .Field("FruitPositionLeft", &BonderToothpick::FruitPositionLeft)
        .Field("FruitPositionRight", &BonderToothpick::FruitPositionRight)
        .Field("UngrabbableMaterial", &BonderToothpick::UngrabbableMaterial)
        .Field("FullBondCanBeGrabbed", &BonderToothpick::FullBondCanBeGrabbed);
}

void BonderToothpick::Awake() {
    GetComponent<KVRInteractableItem>()->OnBeginInteraction.Subscribe(
        this, [this] { FmodAudio::PlayOneShot(FmodEvents::Plants_Bonder_Use, GetTransform().Position()); });
    for (const End end : {End::Left, End::Right})
        TriggerStreams::Of(end == End::Left ? *EndColliderLeft : *EndColliderRight)
            .OnEnter.Subscribe(this, [this, end](Ref<Collider> other) { CollideWithEnd(*other, end); });
}

void BonderToothpick::CollideWithEnd(Collider& collider, End end) {
    const Ref<Resource> resource = collider.GetComponentInParent<Resource>();
    // An end takes one fruit and then ignores further touches.
    if (!collider.AttachedRigidbody() || !resource || (end == End::Left ? fruitLeft : fruitRight))
        return;
    if (!BeginBond(resource))
        return;

    const Vector3 socket = (end == End::Left ? FruitPositionLeft : FruitPositionRight)->Position();
    Transform& moved = collider.AttachedRigidbody()->GetTransform();
    // Shifts the whole body, with whatever else hangs on it, so that the middle of the fruit's
    // shape meets the socket. With the body at 0.9, the middle at 1.0 and the socket at 1.5, the
    // body goes to 1.4.
    moved.SetPosition(moved.Position() + socket - resource->GetComponentInChildren<Renderer>()->WorldBounds().Center);
    // Listeners run here with the fruit already in place but not yet merged into the stick's
    // compound.
    OnBond.Emit(resource);
    // A fruit that is destroyed breaks the bond without the blade's signal or sound. Should both
    // fruits go, the second call does nothing.
    resource->OnMarkForDestroy.Subscribe(this, [this] { GetComponent<Bond>()->BreakBond(); });
    CombineFruit(resource->GetGameObject());
    FmodAudio::PlayOneShot(FmodEvents::Tools_ToothpickBonder_Bond, socket);
    RecordFruit(resource->GetGameObject(), end);
    if (fruitLeft && fruitRight && !FullBondCanBeGrabbed)
        MakeUngrabbable();
}

/// False when the fruit refuses, or does not survive being pricked.
bool BonderToothpick::BeginBond(Ref<Resource> resource) {
    bool doomed = false;
    // Listeners of OnBeginBond may mark the fruit for destruction or change CanBeBonded, so the
    // verdict is read after the signal. The subscription is scoped because it refers to a local
    // variable.
    const ScopedSubscription watch = resource->OnMarkForDestroy.Subscribe(this, [&doomed] { doomed = true; });
    resource->OnBeginBond.Emit();
    return !doomed && resource && !resource->IsMarkedForDestruction() && resource->CanBeBonded;
}

void BonderToothpick::RecordFruit(GameObject& fruit, End end) {
    const std::shared_ptr<BondedObjectGraph::Edge>& edge = GetComponent<Bond>()->Edge;
    (end == End::Left ? fruitLeft : fruitRight) = fruit;
    (end == End::Left ? edge->LeftObject : edge->RightObject) = fruit;
    auto& edges = GetComponentInParent<CombinedObject>()->Graph.Edges;
    // The first fruit adds the edge. By the second, Merge has carried it over from the stick's old
    // compound, so it is not added again.
    if (std::ranges::count(edges, edge) == 0)
        edges.push_back(edge);
}

void BonderToothpick::MakeUngrabbable() {
    KVRInteractableItem& item = *GetComponent<KVRInteractableItem>();
    item.DetachAllHands();
    item.CanBeGrabbed = false;
    // The fruit hang beside the stick under the compound, not below it, so they keep their
    // materials.
    for (const Ref<Renderer>& renderer : GetComponentsInChildren<Renderer>())
        renderer->SetSharedMaterial(UngrabbableMaterial);
}

void BonderToothpick::AttachNearestEnd(Collider& otherCollider) {
    const Vector3 position = otherCollider.GetTransform().Position();
    // Squared distances order the ends just as well, without a root.
    const float left = LengthSquared(FruitPositionLeft->Position() - position);
    const float right = LengthSquared(FruitPositionRight->Position() - position);
    if (left != right)
        CollideWithEnd(otherCollider, left < right ? End::Left : End::Right);
}

void BonderToothpick::CombineFruit(GameObject& otherObject) {
    const Ref<CombinedObject> ours = GetComponentInParent<CombinedObject>();
    const Ref<CombinedObject> theirs = otherObject.GetComponentInParent<CombinedObject>();
    // Already one compound, as when a stick closes a ring: there is nothing to merge, and
    // CollideWithEnd goes on to record the fruit.
    if (ours && ours == theirs)
        return;

    const Rigidbody& body = *GetComponentInParent<Rigidbody>();
    // Has to be read before Reparent, which destroys the body of a free piece.
    const std::array momenta{MomentumOf(body), MomentumOf(*otherObject.GetComponentInParent<Rigidbody>())};
    CombinedObject& compound = *CombinedObject::Create();
    Scenes::MoveToScene(compound.GetGameObject(), GetGameObject().GetScene());
    compound.GetTransform().SetParent(body.GetTransform().Parent(), Keep::LocalPose);
    // The compound is placed while it is still empty, so that moving it does not drag the pieces
    // along.
    compound.GetTransform().SetPosition((GetTransform().Position() + otherObject.GetTransform().Position()) / 2.0f);
    // Added before UpdateFromChildren, which then finds this group and keeps its override instead
    // of adding a plain one.
    compound.GetGameObject().AddComponent<KVRItemGrabGroup>()->GrabPhysicsMaterialOverride =
        CombinedObject::Params::Instance().BondingGrabPhysicsOverride;
    // The stick itself is no node: a free stick brings an empty graph, a free fruit a graph of
    // itself.
    compound.Graph = BondedObjectGraph::Merge(ours ? ours->Graph : BondedObjectGraph(),
                                              theirs ? theirs->Graph : BondedObjectGraph{{otherObject}, {}});
    compound.Reparent(GetGameObject());
    compound.Reparent(otherObject);
    compound.UpdateFromChildren();
    for (const Momentum& part : momenta)
        compound.GetComponent<Rigidbody>()->AddForceAtPosition(part.Impulse, part.Center, ForceMode::Impulse);
}

void BonderToothpick::OnCollisionEnter(const Collision& collision) {
    if (collision.OtherCollider->GetComponent<KnifeBlade>())
        GetComponent<Bond>()->CollideStart(collision);
}

void BonderToothpick::HitFloor(FloorCollisionCallbacks&) {
    Destroy(GetGameObject());
}

Subscription VerticalBonderSpawner::WhenTaken(KVRInteractableItem& item, std::function<void()> leave) {
    // The callback is copied into the handler, which outlives this call. A stick counts as taken
    // when a fruit goes on, not when a hand picks it up.
    return item.GetComponent<BonderToothpick>()->OnBond.Subscribe(this, [leave](Ref<Resource>) { leave(); });
}

}
