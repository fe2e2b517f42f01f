#pragma once

#include "engine/physics/Rigidbody.h"

namespace vessen::inline utilities::AmbitMath {

/// Degrees from v1 to v2, signed by the side of n.
float AngleSigned(const Vector3& v1, const Vector3& v2, const Vector3& n);
/// Each component differs by less than the tolerance.
bool AreEqualWithinTolerance(const Vector3& a, const Vector3& b, float tolerance);
/// From a right-handed modelling tool's axes.
Vector3 TransformFromHoudini(const Vector3& v1);
Vector3 RotateAround(const Vector3& position, const Vector3& pivot, const Vector3& rotationAxis,
                     float rotationAngleDeg);

Vector3 Forward(const Quaternion& q);
/// The identity or its negative.
bool IsIdentity(const Quaternion& q);
/// The turn, in world axes, that takes the source to the destination.
Quaternion Difference(const Quaternion& destination, const Quaternion& source);
float Magnitude(const Quaternion& quat);
float SquareMagnitude(const Quaternion& quat);

/// q = Swing * Twist.
struct SwingTwist {
    Quaternion Swing, Twist;
};
SwingTwist SwingTwistDecomposition(const Quaternion& q, const Vector3& twistAxis);

/// These two measure from the ray's whole line.
float DistanceToRay(const Vector3& point, const Ray& ray);
Vector3 OffsetFromRay(const Vector3& point, const Ray& ray);
float DistanceAlongFloor(const Vector3& point, const Vector3& secondPoint);
/// The flagged components become zero, or the target's.
Vector3 Zero(const Vector3& vector, bool x, bool y, bool z);
Vector3 Copy(const Vector3& vector, const Vector3& target, bool x, bool y, bool z);
Vector3 ToXZ(const Vector3& vector);
void LookAtXZ(Transform& node, const Vector3& worldPosition);

Vector3 TransformPointUnscaled(const Transform& node, const Vector3& position);
Vector3 InverseTransformPointUnscaled(const Transform& node, const Vector3& position);
Vector3 TransformVectorUnscaled(const Transform& node, const Vector3& vector);
Vector3 InverseTransformVectorUnscaled(const Transform& node, const Vector3& vector);

/// Angular velocities are in radians a second.
Vector3 GetPointVelocity(const Vector3& bodyCenterOfMass, const Vector3& bodyVelocity,
                         const Vector3& bodyAngularVelocity, const Vector3& pointPosition);
/// Where the point will be after this step.
Vector3 AdvectPointByVelocities(const Vector3& velocity, const Vector3& angularVelocity,
                                const Vector3& bodyCenterOfMassWorldSpace, const Vector3& advectedPointWorldSpace);

/// A continuous force at a world point whose turning effect is held to so many rad/s².
void AddForceWithLimits(Rigidbody& body, Vector3 force, const Vector3& position, float maxAngularAcceleration,
                        ForceMode forceMode = ForceMode::Force);

struct PointMotion {
    Vector3 Position, Velocity;
};
/// Where a point of the body will be after one step under a force, and how fast it will move there.
PointMotion GetPointVelocityAfterForce(const Rigidbody& body, const Vector3& force, const Vector3& forcePosition,
                                       const Vector3& velReadPosition);

}
