/*
 * Merges the hands on all grouped items into one list, so bonded pieces count as one held body.
 */
#include "kappel/grabbables/KVRItemGrabGroup.h"

namespace vessen::inline kappel {

VESSEN_REGISTER(KVRItemGrabGroup);

void KVRItemGrabGroup::Describe(TypeInfo<KVRItemGrabGroup>& type) {
    type.Field("GrabPhysicsMaterialOverride", &KVRItemGrabGroup::GrabPhysicsMaterialOverride)
        .Field("GrabMovementTypeOverride", &KVRItemGrabGroup::GrabMovementTypeOverride);
}

const std::vector<Ref<KVRHand>>& KVRItemGrabGroup::AttachedHands() const {
    // Earlier references see the new contents. Clearing keeps the capacity for the refill.
    reusableList.clear();
    for (const Ref<KVRInteractable>& item : Items)
        if (item)
            reusableList.insert(reusableList.end(), item->AttachedHands.begin(), item->AttachedHands.end());
    return reusableList;
}

}
