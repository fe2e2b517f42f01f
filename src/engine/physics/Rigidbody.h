#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline engine {

namespace simulation {
struct Body;
}

/// Force and Acceleration act over the step, the other two at once. Force and Impulse are divided by the mass.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };
VESSEN_ENUM(ForceMode, Force, Acceleration, Impulse, VelocityChange);

/// A continuous body looks ahead along its path, so it cannot pass through thin things.
enum class CollisionDetectionMode { Discrete, Continuous };
VESSEN_ENUM(CollisionDetectionMode, Discrete, Continuous);

enum class RigidbodyInterpolation { None, Interpolate, Extrapolate };
VESSEN_ENUM(RigidbodyInterpolation, None, Interpolate, Extrapolate);

/// Positions freeze along the world's axes, rotations about the body's own.
struct RigidbodyConstraints {
    bool PositionX = false, PositionY = false, PositionZ = false;
    bool RotationX = false, RotationY = false, RotationZ = false;

    static void Describe(TypeInfo<RigidbodyConstraints>& type);
    bool Any() const { return *this != RigidbodyConstraints(); }
    bool operator==(const RigidbodyConstraints&) const = default;
};

/// Hands its object to physics. Its shape is every collider on and below it, down to the next body.
///
/// Writing the transform puts a free body there and keeps its velocity. A kinematic one travels there during the next
/// step, pushing and carrying what it meets, unless the way is too far for one step.
class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;
    static void Describe(TypeInfo<Rigidbody>& type);

    /// kg.
    float Mass() const { return mass; }
    void SetMass(float value);
    /// The share of the velocity lost per second.
    float Drag() const { return drag; }
    void SetDrag(float value) { drag = value; }
    float AngularDrag() const { return angularDrag; }
    void SetAngularDrag(float value) { angularDrag = value; }
    /// rad/s.
    float MaxAngularVelocity() const { return maxAngularVelocity; }
    void SetMaxAngularVelocity(float value) { maxAngularVelocity = value; }
    /// m/s: how fast it is moved out of what it overlaps.
    float MaxDepenetrationVelocity() const { return maxDepenetrationVelocity; }
    void SetMaxDepenetrationVelocity(float value) { maxDepenetrationVelocity = value; }
    bool UseGravity() const { return useGravity; }
    void SetUseGravity(bool value);
    /// Moved by code alone. Switching stops the body.
    bool IsKinematic() const { return isKinematic; }
    void SetKinematic(bool value);
    /// Without it the body touches nothing, enters no trigger, and no query finds it.
    bool DetectCollisions() const { return detectCollisions; }
    void SetDetectCollisions(bool value);
    CollisionDetectionMode CollisionDetection() const { return collisionDetection; }
    void SetCollisionDetection(CollisionDetectionMode value) { collisionDetection = value; }
    /// A setting for those who draw the body; the transform always holds the last step's pose.
    RigidbodyInterpolation Interpolation() const { return interpolation; }
    void SetInterpolation(RigidbodyInterpolation value) { interpolation = value; }
    const RigidbodyConstraints& Constraints() const { return constraints; }
    void SetConstraints(const RigidbodyConstraints& value);
    bool FreezeRotation() const { return constraints.RotationX && constraints.RotationY && constraints.RotationZ; }
    void SetFreezeRotation(bool value);

    Vector3 Position() const { return GetTransform().Position(); }
    Quaternion Rotation() const { return GetTransform().Rotation(); }
    /// These two jump: nothing on the way is pushed.
    void SetPosition(const Vector3& position);
    void SetRotation(const Quaternion& rotation);
    /// A kinematic body travels there during the next step; a free one jumps at once.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    /// m/s, of the centre of mass. A kinematic body has that of its last step, and ignores the setters.
    Vector3 Velocity() const;
    void SetVelocity(const Vector3& value);
    /// rad/s, in the world.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& value);
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    /// From the object's origin along its axes, in metres whatever its scale. Follows the colliders until it is set.
    Vector3 CenterOfMass() const;
    void SetCenterOfMass(const Vector3& value);
    void ResetCenterOfMass();
    Vector3 WorldCenterOfMass() const { return Position() + Rotation() * CenterOfMass(); }
    /// kg m², about the axes that InertiaTensorRotation turns into the body's.
    Vector3 InertiaTensor() const;
    Quaternion InertiaTensorRotation() const;

    /// All of these wait for the step, so Velocity() stays as it is. They throw for a value that is not finite.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    /// An acceleration or velocity change acts as the force or impulse that gives it to the whole mass.
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode = ForceMode::Force);

    /// J/kg: it falls asleep once its kinetic energy has stayed below this for a while. At 0 it never does.
    float SleepThreshold() const { return sleepThreshold; }
    void SetSleepThreshold(float value) { sleepThreshold = value; }
    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    void OnFieldsChanged() override;
    /// Internal to physics.
    simulation::Body& Simulated() const { return *body; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;
    void ReattachColliders();
    const simulation::Body& Measured() const;

    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    float maxAngularVelocity = 50.0f;
    float maxDepenetrationVelocity = 2.0f;
    float sleepThreshold = 0.0002f;
    bool useGravity = true;
    bool isKinematic = false;
    bool detectCollisions = true;
    CollisionDetectionMode collisionDetection = CollisionDetectionMode::Continuous;
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;
    RigidbodyConstraints constraints;
    std::optional<Vector3> centerOfMass;
    std::unique_ptr<simulation::Body> body;

    friend struct simulation::Body;
};

}
