/*
 * Two items that differ in how they are picked up or carried. One starts the interaction itself
 * once a free hand has hovered long enough; the other turns kinematic while held and is moved
 * straight to the hand's pose.
 */
#include "kappel/grabbables/ItemVariants.h"

namespace vessen::inline kappel {

VESSEN_REGISTER(KVRInteractableItemAutoAttach);
VESSEN_REGISTER(KVRInteractableItemClippable);

void KVRInteractableItemAutoAttach::Describe(TypeInfo<KVRInteractableItemAutoAttach>& type) {
    type.Extends<KVRInteractableItem>().Field("PickupAfterSeconds", &KVRInteractableItemAutoAttach::PickupAfterSeconds);
}

void KVRInteractableItemAutoAttach::FixedUpdate() {
    KVRInteractableItem::FixedUpdate();
    if (IsGrabbed())
        return;
    // Goes by index and copies each entry, because BeginInteraction may change the list during the
    // loop.
    for (size_t i = 0; i < HoveringHands().size(); ++i) {
        const auto [hand, seconds] = HoveringHands()[i];
        // A hand stays Idle while its grip alone holds something.
        if (seconds > PickupAfterSeconds && hand->CurrentHandState == HandState::Idle && !hand->IsInteracting())
            hand->BeginInteraction(*this);
    }
}

void KVRInteractableItemAutoAttach::EndInteraction(KVRHand& hand) {
    KVRInteractableItem::EndInteraction(hand);
    // Or it would be back in the hand before this step ends.
    RestartHovers();
}

void KVRInteractableItemClippable::BeginInteraction(KVRHand& hand) {
    KVRInteractableItem::BeginInteraction(hand);
    // Has to follow the base call, since taking hold puts a non-kinematic layer on the body that
    // could undo this.
    GetRigidbody()->SetKinematic(true);
}

void KVRInteractableItemClippable::EndInteraction(KVRHand& hand) {
    KVRInteractableItem::EndInteraction(hand);
    GetRigidbody()->SetKinematic(false);
}

void KVRInteractableItemClippable::UpdateVelocities(KVRHand& hand) {
    // Contacts don't stop a kinematic body, so it reaches the hand's pose whatever is in between.
    GetRigidbody()->MovePosition(hand.GetTransform().Position());
    GetRigidbody()->MoveRotation(hand.GetTransform().Rotation());
}

}
