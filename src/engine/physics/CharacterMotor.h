#pragma once

#include "engine/physics/Physics.h"

namespace vessen::inline engine {

/// Steers a CharacterMotor, which asks it once in every fixed step.
class ICharacterController {
public:
    virtual void UpdateRotation(Quaternion& rotation, float deltaTime) = 0;
    virtual void UpdateVelocity(Vector3& velocity, float deltaTime) = 0;
    virtual bool IsColliderValidForCollisions(Collider& collider) = 0;

protected:
    ~ICharacterController() = default;
};

struct GroundingStatus {
    bool FoundAnyGround = false;
    bool IsStableOnGround = false;
    /// It stands on the brink of a ledge, and is not pulled down over it.
    bool SnappingPrevented = false;
    Vector3 GroundNormal = Axis::Up;
    /// Of the ground just this side of GroundPoint, and just beyond it.
    Vector3 InnerGroundNormal = Axis::Up;
    Vector3 OuterGroundNormal = Axis::Up;
    Vector3 GroundPoint;
};

/// Walks the upright CapsuleCollider on its object: slides along walls, climbs steps and keeps to the ground.
/// Free bodies do not stop it; with a kinematic Rigidbody it pushes them.
class CharacterMotor final : public Component {
public:
    Ref<ICharacterController> Controller;
    float MaxStableSlopeAngle = 60.0f;  ///< degrees
    float MaxStepHeight = 0.3f;         ///< m

    static void Describe(TypeInfo<CharacterMotor>& type);

    Vector3 CharacterUp() const { return GetTransform().Up(); }
    Vector3 TransientPosition() const { return GetTransform().Position(); }
    const GroundingStatus& Grounding() const { return grounding; }
    /// m/s.
    const Vector3& Velocity() const { return velocity; }
    /// The unit vector along a surface that, seen from above, points the same way.
    Vector3 GetDirectionTangentToSurface(const Vector3& direction, const Vector3& surfaceNormal) const;

private:
    void Awake() override;
    void FixedUpdate() override;

    QueryFilter Filter() const;
    bool IsObstacle(Collider& collider) const;
    bool IsStable(const Vector3& normal) const;
    /// The centres of the capsule's lower and upper end.
    std::pair<Vector3, Vector3> Ends(const Vector3& position) const;
    std::optional<RaycastHit> FirstObstacle() const;
    std::optional<RaycastHit> Sweep(const Vector3& from, const Vector3& direction, float distance);
    std::optional<Vector3> GroundNormalBelow(const Vector3& point);
    void LeaveOverlaps(Vector3& position);
    void ProbeGround(Vector3& position);
    bool ClimbStep(Vector3& position, const RaycastHit& riser);
    void Slide(Vector3& position, float deltaTime);

    Ref<CapsuleCollider> capsule;
    GroundingStatus grounding;
    Vector3 velocity;
    std::vector<RaycastHit> hits;
    std::vector<Ref<Collider>> overlaps;
};

}
