#pragma once

#include "kappel/grabbables/KVRInteractableItem.h"
#include "utilities/general/OrderedSet.h"

namespace vessen::inline kappel {

/// On the body that bonded pieces share: a hand on any of them holds them all.
class KVRItemGrabGroup final : public Component {
public:
    Ref<GrabPhysicsMaterial> GrabPhysicsMaterialOverride;
    std::optional<KVRInteractableItem::GrabMovementType> GrabMovementTypeOverride;
    /// Filled by whoever builds the group.
    OrderedSet<Ref<KVRInteractable>> Items;

    static void Describe(TypeInfo<KVRItemGrabGroup>& type);

    /// The list is refilled by every call.
    const std::vector<Ref<KVRHand>>& AttachedHands() const;
    int AttachedHandsCount() const { return static_cast<int>(AttachedHands().size()); }

private:
    mutable std::vector<Ref<KVRHand>> reusableList;
};

}
