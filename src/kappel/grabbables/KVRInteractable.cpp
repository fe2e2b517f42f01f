/*
 * Keeps the list of hands that hold an object and the state of its body meanwhile. The first hand
 * to take hold overrides the body's kinematic state with false, and the last to leave takes that
 * override away. Detaching by force goes through the hand if it still holds this object, and then
 * clears the list entry directly. CheckForDrop gives derived classes a way to shed hands that have
 * moved too far off.
 */
#include "kappel/grabbables/KVRInteractable.h"

#include "kappel/grabbables/KVRItemGrabGroup.h"
#include "utilities/scene/AmbitUtils.h"

namespace vessen::inline kappel {

VESSEN_REGISTER(KVRInteractableTrigger);

void KVRInteractable::Describe(TypeInfo<KVRInteractable>& type) {
    type.Field("GrabGroup", &KVRInteractable::GrabGroup)
        .Field("CanBeGrabbed", &KVRInteractable::CanBeGrabbed)
        .Field("CanBeNearFieldGrabbed", &KVRInteractable::CanBeNearFieldGrabbed)
        .Field("TwoHanded", &KVRInteractable::TwoHanded)
        .Field("DropDistance", &KVRInteractable::DropDistance)
        .Field("Body", &KVRInteractable::Body)
        .Method("SetCanBeGrabbed", &KVRInteractable::SetCanBeGrabbed)
        .Method("DetachAllHands", &KVRInteractable::DetachAllHands);
}

void KVRInteractable::Awake() {
    if (!GetRigidbody())
        Log::Error("There is no rigidbody attached to this interactable.");
    else if (&Body->GetTransform() != &GetTransform() && Body->GetTransform().IsChildOf(GetTransform()))
        Log::Error("The rigidbody for an KVRInteractable cannot be a child of the KVRInteractable. On object: {}",
                   AmbitUtils::GetPathString(this));
}

// While there is no body each call looks again, so one that is added later is found.
Ref<Rigidbody> KVRInteractable::GetRigidbody() {
    if (!Body)
        Body = GetComponent<Rigidbody>();
    return Body;
}

ModifierStack<bool>& KVRInteractable::KinematicState() {
    if (!kinematicState) {
        // Between leaving one bonded body and joining another it has none.
        kinematicState.emplace(GetRigidbody() && Body->IsKinematic(), [this](bool kinematic) {
            // Asks for the body at each change instead of capturing it, so the state reaches
            // whichever body is current.
            if (GetRigidbody())
                Body->SetKinematic(kinematic);
        });
    }
    return *kinematicState;
}

std::optional<Vector3> KVRInteractable::NearestPoint(const Vector3& from,
                                                     Vector3 (Collider::*measure)(const Vector3&) const) const {
    std::optional<Vector3> nearest;
    // Gathers the colliders anew, so added or removed children count, but into a kept buffer to
    // reuse its storage.
    GetComponentsInChildren(colliders);
    for (const Ref<Collider>& collider : colliders) {
        if (!collider->IsEnabled())
            continue;
        if (const Vector3 point = (*collider.*measure)(from);
            !nearest || Distance(from, point) < Distance(from, *nearest))
            nearest = point;
    }
    return nearest;
}

void KVRInteractable::BeginInteraction(KVRHand& hand) {
    // Tested before the hand joins the list, so only the first holder adds a layer. A second one
    // would overwrite the handle to the first, which could then not be removed.
    if (!IsGrabbed())
        kinematicModifier = KinematicState().AddOverrideLayer(false);
    AttachedHands.push_back(hand);
}

void KVRInteractable::InteractingUpdate(KVRHand& hand) {
    // Release goes first, so that if both fall into one step the old use ends before the new one
    // begins.
    if (hand.UseButtonUp())
        UseButtonUp();
    if (hand.UseButtonDown())
        UseButtonDown();
}

void KVRInteractable::EndInteraction(KVRHand& hand) {
    // Does nothing for a hand that is not in the list, and the emptied modifier keeps the layer
    // from being removed twice, so a repeated call is harmless here.
    std::erase(AttachedHands, &hand);
    if (!IsGrabbed() && kinematicModifier)
        KinematicState().RemoveOverrideLayer(std::exchange(kinematicModifier, {}));
}

void KVRInteractable::ForceDetach(KVRHand& hand) {
    if (hand.CurrentlyInteracting == this)
        hand.EndInteraction();
    // Also clears a hand that is listed but no longer holds this. EndInteraction can thus run
    // twice for one detach, and overrides have to bear that.
    EndInteraction(hand);
}

void KVRInteractable::DetachAllHands() {
    // Allows one pass more than there were hands: two holders count 2, 1, 0, and at -1 it gives
    // up, so a hand that never leaves the list can't keep it looping.
    for (auto left = std::ssize(AttachedHands); IsGrabbed(); --left) {
        if (left < 0)
            return Log::Error("Error: An unattached hand was found when trying to remove all hands.");
        ForceDetach(*AttachedHands.front());
    }
}

bool KVRInteractable::CheckForDrop() {
    if (DropDistance == NeverDrop)
        return false;
    // By position: the hand that moves up into a dropped one's place has its turn in the next step.
    for (size_t i = 0; i < AttachedHands.size(); ++i) {
        KVRHand& hand = *AttachedHands[i];
        const Vector3 position = hand.GetTransform().Position();
        const std::optional<Vector3> nearest = NearestPoint(position, &Collider::ClosestPointOnBounds);
        // Without an enabled collider there is no nearest point, and the hand is dropped too.
        if (nearest && Distance(position, *nearest) <= DropDistance)
            continue;
        AmbitUtils::PrintWorldTransform(hand.GetTransform());
        DroppedBecauseOfDistance(hand);
    }
    // Also true if no hand held it to begin with.
    return !IsGrabbed();
}

}
