#pragma once

#include "game/bonding/BondedObjectGraph.h"
#include "kappel/grabbables/GrabPhysicsMaterial.h"

namespace vessen::inline game {

/// A piece that wants to hear of the triggers that its whole compound meets.
class CombinedObjectPhysicsCallbacks {
public:
    virtual ~CombinedObjectPhysicsCallbacks() = default;
    virtual void OnCombinedTriggerEnter(Collider& other) = 0;
    virtual void OnCombinedTriggerExit(Collider& other) = 0;
};

/// The root of a compound: one body and one grab group for the bonded pieces and the bonds that are its children.
class CombinedObject final : public Component {
public:
    struct Params : ScriptParams<Params> {
        /// For the grab group of a compound that a toothpick makes.
        Ref<GrabPhysicsMaterial> BondingGrabPhysicsOverride;

        static void Describe(TypeInfo<Params>& type);
    };

    /// Whoever bonds keeps it up.
    BondedObjectGraph Graph;

    /// An empty one, at the origin of the active scene.
    static Ref<CombinedObject> Create();

    /// Takes in a free piece, or the whole compound that the piece is in. Follow it with UpdateFromChildren.
    void Reparent(GameObject& toParent);
    void UpdateFromChildren();
    void UpdatePhysicsFromChildren();
    /// The children that can be grabbed.
    std::vector<Ref<GameObject>> GetChildObjects() const;

private:
    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void Absorb(CombinedObject& other);
    void Forward(void (CombinedObjectPhysicsCallbacks::*callback)(Collider&), Collider& other);

    std::vector<Ref<CombinedObjectPhysicsCallbacks>> listeners;
};

}
