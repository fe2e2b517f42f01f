#pragma once

#include "game/economy/HarvesterPort.h"
#include "kappel/grabbables/KVRInteractableItem.h"

namespace vessen::inline game {

/// Lets a loose tool dock on a collector's port, where it stays until it is grabbed.
class DockToCollector final : public Component {
public:
    /// A trigger.
    Ref<Collider> DockingCollider;
    float DockingTimeSeconds = 0.25f;
    float DockingClearance = 0.3f;  ///< m: how far from the port it must be taken before it docks again
    std::function<void(HarvesterPort&)> OnDock;

    static void Describe(TypeInfo<DockToCollector>& type);

    void DockToPort(HarvesterPort& port, bool animate);
    void FinishDocking(HarvesterPort& port);

private:
    void Awake() override;
    void FixedUpdate() override;
    Routine GlideOnto(Ref<HarvesterPort> port);

    Ref<KVRInteractableItem> item;
    ModifierLayer<bool> dockedKinematic;
    Ref<Transform> dockedPort;
};

}
