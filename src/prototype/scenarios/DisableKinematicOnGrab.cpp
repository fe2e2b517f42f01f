/*
 * Clears the base value of an item's kinematic state whenever a grab begins, so the change is
 * already made by the time the hand lets go.
 */
#include "prototype/scenarios/DisableKinematicOnGrab.h"

#include "kappel/grabbables/KVRInteractableItem.h"

namespace vessen::inline prototype {

VESSEN_REGISTER(DisableKinematicOnGrab);

void DisableKinematicOnGrab::Describe(TypeInfo<DisableKinematicOnGrab>& type) {
    type.ExecuteAfter<KVRInteractableItem>();
}

void DisableKinematicOnGrab::Awake() {
    interactableItem = GetComponent<KVRInteractableItem>();
    // Without an item there is nothing to subscribe to, so the component only logs and stays idle.
    if (!interactableItem) {
        Log::Error("(DisableKinematicOnGrab) [{}] has nothing to grab.", GetGameObject().Name());
        return;
    }
    interactableItem->OnBeginInteraction.Subscribe(this, [this] {
        if (interactableItem)
            interactableItem->KinematicState().SetBaseValue(false);
    });
}

}
