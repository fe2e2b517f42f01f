/*
 * Decides what the hand hovers over, takes and lets go. Trigger events feed one tracker for
 * grabbable colliders and one for refusing ones, and tell an interactable when hovering starts and
 * ends. UpdateInteraction turns the button state into a pickup, a refusal report or a release.
 * BeginInteraction and EndInteraction then update both sides, the hand's CurrentlyInteracting and
 * the interactable, before they notify listeners.
 */
#include "kappel/hands/KVRHand.h"

#include "core/audio/FmodAudio.h"
#include "core/audio/FmodEvents.h"
#include "kappel/grabbables/KVRInteractableItem.h"
#include "kappel/hands/KVRPlayer.h"

namespace vessen::inline kappel {
namespace {

/// An item further than the first is brought to the second as it is picked up; both in metres.
constexpr float ShiftFrom = 0.04f, ShiftTo = 0.02f;

void ShiftTowardsHand(KVRInteractable& interactable, const Vector3& toHand) {
    const auto* item = interactable.As<KVRInteractableItem>();
    // An item pulled at its grip point stays put, since the place where it was touched matters
    // there.
    if (!item || item->GrabConstraint == KVRInteractableItem::GrabConstraintType::PositionAtPoint ||
        Length(toHand) < ShiftFrom)
        return;
    Transform& body = interactable.GetRigidbody()->GetTransform();
    // The offset runs from the item to the hand, and taking 0.02 m off leaves a small gap. An item
    // 0.10 m away moves 0.08 m; one 0.03 m away doesn't move.
    body.SetPosition(body.Position() + toHand - Normalized(toHand) * ShiftTo);
}

bool MustLetGoFor(const KVRHand& newcomer, const KVRInteractable& interactable) {
    using Mode = KVRInteractable::TwoHandedMode;
    if (interactable.TwoHanded != Mode::WithinPlayer)
        return interactable.TwoHanded == Mode::None;
    // One holder of the same player is enough to share the grip; if all of them belong to others,
    // they must let go.
    return std::ranges::none_of(interactable.AttachedHands,
                                [&](const Ref<KVRHand>& holder) { return holder->Player == newcomer.Player; });
}

}

bool KVRHand::ValidGrabbableCollider(const Collider& collider) {
    // A plain trigger volume is no handle; only one marked with KVRInteractableTrigger can be
    // grabbed.
    if (collider.IsTrigger() && !collider.GetComponent<KVRInteractableTrigger>())
        return false;
    const Ref<KVRInteractable> interactable = collider.GetComponentInParent<KVRInteractable>();
    return interactable && interactable->CanBeGrabbed;
}

// Mirrors ValidGrabbableCollider except for the last test, so the two never accept the same
// collider at once. Keep their trigger rules alike.
bool KVRHand::RefusingCollider(const Collider& collider) {
    if (collider.IsTrigger() && !collider.GetComponent<KVRInteractableTrigger>())
        return false;
    const Ref<KVRInteractable> interactable = collider.GetComponentInParent<KVRInteractable>();
    return interactable && !interactable->CanBeGrabbed;
}

bool KVRHand::IsHandHoverCollider(const Collider& collider) {
    const Ref<KVRPlayer> player = collider.GetComponentInParent<KVRPlayer>();
    return player && player->GetHand(collider);
}

bool KVRHand::IsHoveringOver(const KVRInteractable& interactable) {
    return std::ranges::any_of(currentlyHovering.GetColliding(), [&](const Ref<Collider>& collider) {
        return collider->GetComponentInParent<KVRInteractable>() == &interactable;
    });
}

void KVRHand::GrabTriggerEnter(Collider& collider) {
    const Ref<KVRInteractable> interactable = collider.GetComponentInParent<KVRInteractable>();
    // Disabled interactables are skipped only on entry, so one that is disabled while hovered
    // still gets its EndHover.
    if (!interactable || !interactable->IsEnabled())
        return;
    // Compared before and after, so an interactable with two colliders starts hovering on the
    // first and not again on the second. One that can't be grabbed starts no hover.
    const bool wasHovering = IsHoveringOver(*interactable);
    currentlyHovering.StartCollision(collider);
    refusingHover.StartCollision(collider);
    if (!wasHovering && IsHoveringOver(*interactable))
        interactable->StartHover(*this);
}

void KVRHand::GrabTriggerEnd(Collider& collider) {
    const Ref<KVRInteractable> interactable = collider.GetComponentInParent<KVRInteractable>();
    if (!interactable)
        return;
    currentlyHovering.EndCollision(collider);
    refusingHover.EndCollision(collider);
    // Hovering ends only when the last of the interactable's colliders has left.
    if (!IsHoveringOver(*interactable))
        interactable->EndHover(*this);
}

void KVRHand::UpdateInteraction() {
    // Unlocked before UpdateVisibility runs, so the look can change in the very step of the
    // release.
    if (UseButtonUp())
        visibilityLocked = false;
    // Retried every step while a button is down, so a closed hand can catch something it moves
    // over. Either button holds, so letting one go while the other is pressed releases nothing.
    if (HoldButtonPressed()) {
        if (!IsInteracting() && !PickupClosest())
            ReportRefusal();
    } else {
        refusalReported = false;
        if (HoldButtonUp())
            EndInteraction();
    }
    // Something picked up above gets its first update in the same step.
    if (IsInteracting())
        CurrentlyInteracting->InteractingUpdate(*this);
}

void KVRHand::ReportRefusal() {
    if (refusalReported)
        return;
    const std::vector<Ref<Collider>>& refusing = refusingHover.GetColliding();
    if (refusing.empty())
        return;
    // Set only once something refused, so a hand closed on nothing can still report the first
    // thing it reaches. Opening the hand clears it.
    refusalReported = true;
    refusing.front()->GetComponentInParent<KVRInteractable>()->OnGrabRefused.Emit(*this);
}

bool KVRHand::PickupClosest() {
    const Vector3 position = GetTransform().Position();
    Ref<KVRInteractable> closest;
    Vector3 closestOffset;
    for (const Ref<Collider>& collider : currentlyHovering.GetColliding()) {
        // The closest point is taken only from convex colliders; others are measured from their
        // origin, which can be far from their surface.
        const Vector3 offset =
            position - (collider->IsConvex() ? collider->ClosestPoint(position) : collider->GetTransform().Position());
        // On equal distances the earlier collider wins. The best distance changes only for an
        // accepted candidate, so a nearer one that may not be taken doesn't block one farther
        // away.
        if (closest && LengthSquared(offset) >= LengthSquared(closestOffset))
            continue;
        // A button that is merely kept down catches free things, but never steals.
        const Ref<KVRInteractable> candidate = collider->GetComponentInParent<KVRInteractable>();
        if (HoldButtonDown() || (!candidate->IsGrabbed() && candidate->CanBeNearFieldGrabbed)) {
            closest = candidate;
            closestOffset = offset;
        }
    }
    if (!closest)
        return false;
    // Moved before the grip is recorded, so the item is held in its new place.
    ShiftTowardsHand(*closest, closestOffset);
    BeginInteraction(*closest);
    return true;
}

void KVRHand::BeginInteraction(KVRInteractable& interactable) {
    if (!interactable.CanBeGrabbed)
        return;
    // The others let go before this hand is entered, so it isn't detached along with them.
    if (interactable.IsGrabbed() && MustLetGoFor(*this, interactable))
        interactable.DetachAllHands();
    // Set before the interactable is told, so its listeners already find this hand holding it.
    CurrentlyInteracting = interactable;
    interactable.BeginInteraction(*this);
    FmodAudio::PlayOneShot(FmodEvents::Player_GrabObject, GetTransform().Position());
    OnBeginInteraction.Emit(interactable);
}

void KVRHand::EndInteraction() {
    // The local copy outlasts any change listeners make to the hand. An empty hand returns early,
    // so calling this twice, or from OnDestroy, is harmless.
    const Ref<KVRInteractable> held = CurrentlyInteracting;
    if (!held)
        return;
    held->EndInteraction(*this);
    FmodAudio::PlayOneShot(FmodEvents::Player_ReleaseObject, GetTransform().Position());
    OnEndInteraction.Emit(held);
    // A listener may have put something else into the hand.
    if (CurrentlyInteracting == held)
        CurrentlyInteracting = nullptr;
}

}
