#pragma once

#include "game/bonding/BondedObjectGraph.h"

namespace vessen::inline game {

class CombinedObject;

/// What holds two pieces of a compound together, until a blade strikes it.
class Bond final : public Component {
public:
    /// One that starts disabled is enabled in the next step.
    Ref<engine::Collider> Collider;
    const std::shared_ptr<BondedObjectGraph::Edge> Edge = std::make_shared<BondedObjectGraph::Edge>();
    /// A blade cut it.
    Signal<> OnBreak;

    static void Describe(TypeInfo<Bond>& type);

    void CollideStart(const Collision& collision);
    /// Regroups what it held, at once, and destroys its object when the step ends.
    void BreakBond();

private:
    void Awake() override;
    void Regroup(CombinedObject& compound);

    bool broken = false;
};

}
