/*
 * Moves a knob along the line between two points. Taking hold stores where the knob lies in the
 * hand's space; each fixed step turns that back into a wanted position and sets the part of the
 * pull that runs along the line as velocity. The value is then read off the knob's position, held
 * or not.
 */
#include "kappel/controls/KVRSlider.h"

namespace vessen::inline kappel {

VESSEN_REGISTER(KVRSlider);

void KVRSlider::Describe(TypeInfo<KVRSlider>& type) {
    type.Extends<KVRInteractable>()
        .Field("CurrentValue", &KVRSlider::CurrentValue)
        .Field("StartPoint", &KVRSlider::StartPoint)
        .Field("EndPoint", &KVRSlider::EndPoint)
        .Field("AttachedPositionMagic", &KVRSlider::AttachedPositionMagic)
        .ExecuteAfter<KVRHand>();
}

void KVRSlider::Awake() {
    KVRInteractable::Awake();
    if (!StartPoint)
        Log::Error("This slider has no StartPoint.");
    if (!EndPoint)
        Log::Error("This slider has no EndPoint.");
    // FixedUpdate reads both points unchecked, so a slider that lacks one is switched off here.
    if (StartPoint && EndPoint)
        GetTransform().SetPosition(Lerp(StartPoint->Position(), EndPoint->Position(), CurrentValue));
    else
        SetEnabled(false);
}

void KVRSlider::BeginInteraction(KVRHand& hand) {
    KVRInteractable::BeginInteraction(hand);
    pickupPoints.push_back(hand.GetTransform().InverseTransformPoint(GetTransform().Position()));
}

void KVRSlider::EndInteraction(KVRHand& hand) {
    // The index is looked up before the base call ends the interaction, to keep pickupPoints in
    // step with AttachedHands.
    if (const auto holder = std::find(AttachedHands.begin(), AttachedHands.end(), &hand); holder != AttachedHands.end())
        pickupPoints.erase(pickupPoints.begin() + (holder - AttachedHands.begin()));
    KVRInteractable::EndInteraction(hand);
}

void KVRSlider::FixedUpdate() {
    const Vector3 start = StartPoint->Position(), path = EndPoint->Position() - start;
    const Vector3 position = GetTransform().Position();
    if (IsGrabbed() && !CheckForDrop()) {
        // The last hand in the list leads. When it lets go, the one before takes over with its own
        // pickup point.
        const Vector3 wanted = AttachedHands.back()->GetTransform().TransformPoint(pickupPoints.back());
        GetRigidbody()->SetVelocity(
            Project((wanted - position) * AttachedPositionMagic * Time::FixedDeltaTime(), path));
    }
    // A knob 0.1 m along a path of 0.4 m gives 0.25.
    CurrentValue = InverseLerp(0.0f, Length(path), Dot(position - start, Normalized(path)));
}

}
