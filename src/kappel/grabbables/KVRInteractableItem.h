#pragma once

#include "core/audio/AmbitGuid.h"
#include "kappel/grabbables/GrabPhysicsMaterial.h"
#include "kappel/grabbables/KVRInteractable.h"

namespace vessen::inline kappel {

/// A free body that follows the hands holding it, and is thrown with the mean velocity of its last steps.
class KVRInteractableItem : public KVRInteractable {
public:
    /// Follows position and rotation; follows position; is pulled at the point where it was taken.
    enum class GrabConstraintType { OneToOne, PositionOnly, PositionAtPoint };
    VESSEN_NESTED_ENUM(GrabConstraintType, OneToOne, PositionOnly, PositionAtPoint);
    enum class GrabMovementType { Velocity, Force };
    VESSEN_NESTED_ENUM(GrabMovementType, Velocity, Force);

    struct Hover {
        Ref<KVRHand> Hand;
        float Seconds = 0.0f;
    };

    /// The pose that goes to the hand. Without one, the item stays in the hand as it was taken.
    Ref<Transform> InteractionPoint;
    GrabConstraintType GrabConstraint = GrabConstraintType::OneToOne;
    GrabMovementType GrabMovement = GrabMovementType::Velocity;
    bool GrabAtCenterOfMass = false;
    Ref<kappel::GrabPhysicsMaterial> GrabPhysicsMaterial;
    /// OnBeginInteraction comes for every hand that takes hold, OnEndInteraction when the last one lets go.
    Event<> OnUseButtonDown, OnUseButtonUp, OnHovering, OnBeginInteraction, OnEndInteraction;
    Event<Ref<KVRHand>> OnBeginHover, OnEndHover;
    /// Empty for the default impact.
    AmbitGuid CollisionSound;
    /// Without one, every collision sounds.
    std::function<bool(const Collision&)> CollisionSoundFilter;

    /// Room for the hands that usually hover at once, so that a hand reaching in takes nothing from the heap.
    KVRInteractableItem() { hoveringHands.reserve(8); }
    static void Describe(TypeInfo<KVRInteractableItem>& type);
    /// rad/s that make this turn in one step.
    static Vector3 AngularVelocityFromQuaternionDifference(Quaternion current, const Quaternion& target);

    /// In the order they came.
    const std::vector<Hover>& HoveringHands();

    void StartHover(KVRHand& hand) override;
    void EndHover(KVRHand& hand) override;
    void BeginInteraction(KVRHand& hand) override;
    void EndInteraction(KVRHand& hand) override;

protected:
    struct Pose {
        Vector3 Position;
        Quaternion Rotation;
    };

    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;
    void UseButtonDown() override { OnUseButtonDown.Emit(); }
    void UseButtonUp() override { OnUseButtonUp.Emit(); }

    /// One holding hand's pull for this step.
    virtual void UpdateVelocities(KVRHand& hand);
    /// The pose on the item that should be where the hand is.
    Pose CurrentGrabPose(const KVRHand& hand);
    /// Counts every hovering hand's time from now.
    void RestartHovers();

private:
    struct Grip {
        Ref<KVRHand> Hand;
        Matrix4 HandInItem;
    };

    struct Motion {
        Vector3 Linear, Angular;
    };

    /// What one hand's pull is worked out from.
    struct Pull {
        Rigidbody& Body;
        Pose Current, Target;
        float Share;  ///< 1 over the number of hands
        float Step;   ///< s
    };

    Matrix4 GripInWorld(const KVRHand& hand) const;
    const std::vector<Ref<KVRHand>>& AllHandsInGroup() const;
    Vector3 GroupMidpoint() const;
    bool MovesByForce() const;
    template <class Block>
    const Block& Settings(Block kappel::GrabPhysicsMaterial::*block, const Block& fallback) const;
    const GrabVelocityProperties& VelocitySettings() const;
    const GrabForceProperties& ForceSettings() const;

    void PullCenter(const Pull& pull) const;
    void PullAtPoint(const Pull& pull) const;
    void Turn(const Pull& pull, const KVRHand& hand) const;
    void ApplyVelocityHistory();

    std::vector<Grip> grabInteractionPoints;
    std::optional<Window<Motion>> velocityHistory;
    std::vector<Hover> hoveringHands;
    bool playedCollisionSoundThisFrame = false;
};

}
