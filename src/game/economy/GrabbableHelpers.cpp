/*
 * Two reactions to an item's signals: one component switches Highlight with the hover, the other
 * detaches the item and makes it non-kinematic.
 */
#include "game/economy/GrabbableHelpers.h"

#include "kappel/grabbables/KVRInteractableItem.h"

namespace vessen::inline game {

VESSEN_REGISTER(ActivateOnHover);
VESSEN_REGISTER(UnfreezeOnInteract);

void ActivateOnHover::Describe(TypeInfo<ActivateOnHover>& type) {
    type.Field("Highlight", &ActivateOnHover::Highlight);
}

void ActivateOnHover::Awake() {
    const KVRInteractableItem& item = *GetComponent<KVRInteractableItem>();
    item.OnBeginHover.Subscribe(this, [this] { Highlight->SetActive(true); });
    item.OnEndHover.Subscribe(this, [this] { Highlight->SetActive(false); });
}

void UnfreezeOnInteract::Describe(TypeInfo<UnfreezeOnInteract>& type) {
    type.Field("Summon", &UnfreezeOnInteract::Summon);
}

void UnfreezeOnInteract::Awake() {
    onGrab = GetComponent<KVRInteractableItem>()->OnBeginInteraction.Subscribe(this, [this] { Unfreeze(); });
    if (Summon)
        onSummon = Summon->OnSummon.Subscribe(this, [this] { Unfreeze(); });
}

void UnfreezeOnInteract::Unfreeze() {
    GetTransform().SetParent(nullptr);
    // The base value is changed for good, unlike the override layers that docking adds and
    // removes.
    GetComponent<KVRInteractableItem>()->KinematicState().SetBaseValue(false);
    // Whichever signal came first ends both subscriptions, so a later grab or summon does not
    // strip the item of a parent it has gained since.
    onGrab = {};
    onSummon = {};
}

}
