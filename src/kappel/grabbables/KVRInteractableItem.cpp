/*
 * Moves a grabbed body after its hands once per physics step and throws it when the last hand lets
 * go. BeginInteraction stores where a hand took hold, FixedUpdate lets each attached hand pull
 * through UpdateVelocities, which also samples the body's velocity, and EndInteraction turns those
 * samples into the throw. Hover entries live apart from the grips and carry their own running
 * time. Collision sounds share one flag that FixedUpdate clears.
 */
#include "kappel/grabbables/KVRInteractableItem.h"

#include "core/audio/FmodEvents.h"
#include "engine/physics/Collision.h"
#include "kappel/grabbables/CollisionSound.h"
#include "kappel/grabbables/KVRItemGrabGroup.h"
#include "kappel/hands/KVRPlayer.h"
#include "utilities/scene/TransformStruct.h"

namespace vessen::inline kappel {

VESSEN_REGISTER(KVRInteractableItem);

void KVRInteractableItem::Describe(TypeInfo<KVRInteractableItem>& type) {
    type.Extends<KVRInteractable>()
        .Field("InteractionPoint", &KVRInteractableItem::InteractionPoint)
        .Field("GrabConstraint", &KVRInteractableItem::GrabConstraint)
        .Field("GrabMovement", &KVRInteractableItem::GrabMovement)
        .Field("GrabAtCenterOfMass", &KVRInteractableItem::GrabAtCenterOfMass)
        .Field("GrabPhysicsMaterial", &KVRInteractableItem::GrabPhysicsMaterial)
        .Field("OnUseButtonDown", &KVRInteractableItem::OnUseButtonDown)
        .Field("OnUseButtonUp", &KVRInteractableItem::OnUseButtonUp)
        .Field("OnHovering", &KVRInteractableItem::OnHovering)
        .Field("OnBeginInteraction", &KVRInteractableItem::OnBeginInteraction)
        .Field("OnEndInteraction", &KVRInteractableItem::OnEndInteraction)
        .Field("OnBeginHover", &KVRInteractableItem::OnBeginHover)
        .Field("OnEndHover", &KVRInteractableItem::OnEndHover)
        .Field("CollisionSound", &KVRInteractableItem::CollisionSound);
    // Pulling towards where the hand was a step ago would make everything held trail behind it.
    type.ExecuteAfter<KVRHand>();
}

void KVRInteractableItem::Start() {
    // With fewer than one history step there is no window at all, and a released item keeps the
    // velocity it has.
    if (const Ref<KVRPlayer> player = KVRPlayer::Instance(); player && player->VelocityHistorySteps >= 1)
        velocityHistory.emplace(player->VelocityHistorySteps);
}

void KVRInteractableItem::FixedUpdate() {
    playedCollisionSoundThisFrame = false;
    if (IsGrabbed() && !CheckForDrop()) {
        for (const Ref<KVRHand>& hand : AttachedHands)
            UpdateVelocities(*hand);
    }

    // Emitted once per step however many idle hands hover.
    if (std::ranges::any_of(HoveringHands(),
                            [](const Hover& hover) { return hover.Hand->CurrentHandState == HandState::Idle; }))
        OnHovering.Emit();
    // Counted after the event, so listeners read 0 seconds on a hover's first step.
    for (Hover& hover : hoveringHands)
        hover.Seconds += Time::FixedDeltaTime();
}

// Entries whose hand is gone are erased first, so callers may dereference every Hand. The
// reference is to the live list, which StartHover and EndHover change.
const std::vector<KVRInteractableItem::Hover>& KVRInteractableItem::HoveringHands() {
    std::erase_if(hoveringHands, [](const Hover& hover) { return !hover.Hand; });
    return hoveringHands;
}

void KVRInteractableItem::RestartHovers() {
    for (Hover& hover : hoveringHands)
        hover.Seconds = 0.0f;
}

void KVRInteractableItem::StartHover(KVRHand& hand) {
    // A repeated start keeps the running time and emits nothing.
    if (std::ranges::any_of(hoveringHands, [&](const Hover& hover) { return hover.Hand == &hand; }))
        return;
    hoveringHands.push_back({hand});
    OnBeginHover.Emit(hand);
}

void KVRInteractableItem::EndHover(KVRHand& hand) {
    std::erase_if(hoveringHands, [&](const Hover& hover) { return hover.Hand == &hand; });
    OnEndHover.Emit(hand);
}

void KVRInteractableItem::BeginInteraction(KVRHand& hand) {
    KVRInteractable::BeginInteraction(hand);
    // Only a lone hand clears the history; a second one joining keeps the samples gathered so far.
    if (velocityHistory && AttachedHands.size() == 1)
        velocityHistory->Clear();
    // Kept in the item's own space, so GripInWorld can recover it wherever the item has moved
    // since.
    grabInteractionPoints.push_back({hand, TransformHelpers::GetTransformBetween(hand.GetTransform(), GetTransform())});
    OnBeginInteraction.Emit();
}

void KVRInteractableItem::EndInteraction(KVRHand& hand) {
    KVRInteractable::EndInteraction(hand);
    // A hand without a grip ends nothing here. In a group, hands on the other pieces count too, so
    // the throw waits for the last of them.
    const bool wasHolding =
        std::erase_if(grabInteractionPoints, [&](const Grip& grip) { return grip.Hand == &hand; }) > 0;
    if (!wasHolding || !AllHandsInGroup().empty())
        return;
    // The throw comes before the event, so a listener can still change the velocity.
    ApplyVelocityHistory();
    OnEndInteraction.Emit();
}

void KVRInteractableItem::ApplyVelocityHistory() {
    // No samples means no change, which also keeps the divisions below from dividing by zero.
    // Samples of 1, 2 and 3 m/s throw at 2 m/s.
    const int samples = velocityHistory ? velocityHistory->CurrentSize() : 0;
    if (samples == 0 || !GetRigidbody())
        return;
    Motion sum;
    for (const Motion& sample : velocityHistory->GetValues())
        sum = {sum.Linear + sample.Linear, sum.Angular + sample.Angular};
    Body->SetVelocity(sum.Linear / static_cast<float>(samples));
    Body->SetAngularVelocity(sum.Angular / static_cast<float>(samples));
    velocityHistory->Clear();
}

// In a group the next call refills the list behind this reference, so don't keep it across calls.
const std::vector<Ref<KVRHand>>& KVRInteractableItem::AllHandsInGroup() const {
    return GrabGroup ? GrabGroup->AttachedHands() : AttachedHands;
}

void KVRInteractableItem::OnCollisionEnter(const Collision& collision) {
    constexpr float FullVolumeSpeed = 2.0f;  // m/s
    // A filtered collision leaves the flag unset, so a later one before the next step can still
    // sound.
    if (playedCollisionSoundThisFrame || (CollisionSoundFilter && !CollisionSoundFilter(collision)))
        return;
    const AmbitGuid sound =
        CollisionSound.IsEmpty() ? AmbitGuid::Of(FmodEvents::Player_DropObject_Hard) : CollisionSound;
    // An impact at 1 m/s passes 0.5, and anything from 2 m/s up passes 1.
    PlayImpact(sound, *this, collision, Clamp01(Length(collision.RelativeVelocity) / FullVolumeSpeed));
    playedCollisionSoundThisFrame = true;
}

}
