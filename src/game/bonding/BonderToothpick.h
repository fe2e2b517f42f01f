#pragma once

#include "game/economy/FloorCollisionCallbacks.h"
#include "game/economy/ObjectSpawner.h"

namespace vessen::inline engine {
class Material;
}

namespace vessen::inline game {

class Resource;

/// A stick with a socket at each end, which joins the fruit pushed onto it into one compound. It needs a Bond beside
/// it.
class BonderToothpick final : public Component, public IHitFloor {
public:
    enum class End { Left, Right };

    Signal<Ref<Resource>> OnBond;
    Ref<Collider> EndColliderLeft, EndColliderRight;
    /// Where the middle of a fruit's shape is put.
    Ref<Transform> FruitPositionLeft, FruitPositionRight;
    /// For a full one that may no longer be grabbed.
    Ref<Material> UngrabbableMaterial;
    bool FullBondCanBeGrabbed = true;

    static void Describe(TypeInfo<BonderToothpick>& type);

    void CollideWithEnd(Collider& collider, End end);
    /// Nothing happens when the nearer end is taken, or neither is nearer.
    void AttachNearestEnd(Collider& otherCollider);
    /// Makes one compound of whatever the two are part of, with the momentum of both.
    void CombineFruit(GameObject& otherObject);
    void HitFloor(FloorCollisionCallbacks& floor) override;

private:
    void Awake() override;
    void OnCollisionEnter(const Collision& collision) override;
    bool BeginBond(Ref<Resource> resource);
    void RecordFruit(GameObject& fruit, End end);
    void MakeUngrabbable();

    Ref<GameObject> fruitLeft, fruitRight;
};

/// A dispenser of toothpicks. Each stays its child until a fruit is stuck on.
class VerticalBonderSpawner final : public ObjectSpawner {
public:
    static void Describe(TypeInfo<VerticalBonderSpawner>& type) { type.Extends<ObjectSpawner>(); }

private:
    Subscription WhenTaken(KVRInteractableItem& item, std::function<void()> leave) override;
};

}
