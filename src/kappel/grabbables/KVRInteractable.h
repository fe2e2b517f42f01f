#pragma once

#include "kappel/hands/KVRHand.h"
#include "utilities/general/ModifierStack.h"

namespace vessen::inline kappel {

class KVRItemGrabGroup;

/// Makes a trigger collider on its object count as grabbable.
class KVRInteractableTrigger final : public Component {};

/// Anything that a hand can hold.
class KVRInteractable : public Component {
public:
    /// Whom a new grab makes let go: everyone; the holders, if all are other players' hands; nobody.
    enum class TwoHandedMode { None, WithinPlayer, BetweenPlayers };
    VESSEN_NESTED_ENUM(TwoHandedMode, None, WithinPlayer, BetweenPlayers);

    static constexpr float NeverDrop = -1.0f;

    /// The bonded objects that it moves with.
    Ref<KVRItemGrabGroup> GrabGroup;
    bool CanBeGrabbed = true;
    /// A hand may pull it from a distance, and catch it with the button already down.
    bool CanBeNearFieldGrabbed = true;
    TwoHandedMode TwoHanded = TwoHandedMode::WithinPlayer;
    float DropDistance = NeverDrop;  ///< m: a holding hand further away lets go
    /// The body that it moves. Without one, that on its own object.
    Ref<Rigidbody> Body;
    /// In the order they took hold.
    std::vector<Ref<KVRHand>> AttachedHands;
    /// A hand closed on it while it could not be grabbed: once for each closing.
    Signal<Ref<KVRHand>> OnGrabRefused;

    static void Describe(TypeInfo<KVRInteractable>& type);

    bool IsGrabbed() const { return !AttachedHands.empty(); }
    Ref<KVRHand> AttachedHand() const { return IsGrabbed() ? AttachedHands.front() : nullptr; }
    Ref<Rigidbody> GetRigidbody();
    /// Decides whether the body is kinematic. Holding adds a layer of false at priority 0.
    ModifierStack<bool>& KinematicState();
    /// Of its enabled colliders, measured by Collider::ClosestPoint or ClosestPointOnBounds; none without any.
    std::optional<Vector3> NearestPoint(const Vector3& from, Vector3 (Collider::*measure)(const Vector3&) const) const;

    void ForceDetach(KVRHand& hand);
    void DetachAllHands();
    void SetCanBeGrabbed(bool value) { CanBeGrabbed = value; }

    /// For the hands to call.
    virtual void StartHover(KVRHand&) {}
    virtual void EndHover(KVRHand&) {}
    virtual void BeginInteraction(KVRHand& hand);
    virtual void InteractingUpdate(KVRHand& hand);
    virtual void EndInteraction(KVRHand& hand);

protected:
    KVRInteractable() = default;

    void Awake() override;
    void OnDestroy() override { DetachAllHands(); }

    /// Makes hands beyond DropDistance let go. True when that left it free.
    virtual bool CheckForDrop();
    virtual void DroppedBecauseOfDistance(KVRHand& hand) { hand.EndInteraction(); }
    virtual void UseButtonUp() {}
    virtual void UseButtonDown() {}

private:
    std::optional<ModifierStack<bool>> kinematicState;
    ModifierLayer<bool> kinematicModifier;
    mutable std::vector<Ref<Collider>> colliders;
};

}
