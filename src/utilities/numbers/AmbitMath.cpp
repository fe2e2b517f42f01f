/*
 * Vector, quaternion and rigid-body helpers that keep no state. For forces, AngularAcceleration
 * works in the axes of the inertia tensor, where inertia is one number per axis, and InertiaFrame
 * carries the result back to the world. AddForceWithLimits applies such a force to the body, while
 * GetPointVelocityAfterForce predicts its effect on one point and leaves the body as it is.
 */
#include "utilities/numbers/AmbitMath.h"

namespace vessen::inline utilities::AmbitMath {
namespace {

/// From the axes of the body's inertia tensor to the world's.
Quaternion InertiaFrame(const Rigidbody& body) {
    return body.Rotation() * body.InertiaTensorRotation();
}

/// rad/s², about the axes of the inertia tensor.
Vector3 AngularAcceleration(const Rigidbody& body, const Vector3& force, const Vector3& position) {
    // Lever arm times force is the torque in world axes; the inverse frame turns it to the
    // tensor's axes.
    Vector3 acceleration = Inverse(InertiaFrame(body)) * Cross(position - body.WorldCenterOfMass(), force);
    const Vector3 inertia = body.InertiaTensor();
    // An inertia of 0 gives no turning about that axis instead of a division by zero.
    for (int axis = 0; axis < 3; ++axis)
        acceleration[axis] = inertia[axis] == 0.0f ? 0.0f : acceleration[axis] / inertia[axis];
    return acceleration;
}

}

float AngleSigned(const Vector3& v1, const Vector3& v2, const Vector3& n) {
    // The cross product carries the sine and the dot product the cosine, both scaled by the two
    // lengths, so v1 and v2 may have any length but n must be a unit vector. From (1, 0, 0) to (0,
    // 1, 0) about (0, 0, 1) this is atan2(1, 0), or 90.
    return std::atan2(Dot(n, Cross(v1, v2)), Dot(v1, v2)) * RadToDeg;
}

bool AreEqualWithinTolerance(const Vector3& a, const Vector3& b, float tolerance) {
    // The comparison is strict, so a tolerance of 0 rejects even equal vectors.
    return glm::all(glm::lessThan(Abs(a - b), Vector3(tolerance)));
}

Vector3 TransformFromHoudini(const Vector3& v1) {
    return {-v1.x, v1.y, v1.z};
}

Vector3 RotateAround(const Vector3& position, const Vector3& pivot, const Vector3& rotationAxis,
                     float rotationAngleDeg) {
    return pivot + AngleAxis(rotationAngleDeg, rotationAxis) * (position - pivot);
}

Vector3 Forward(const Quaternion& q) {
    return q * Axis::Forward;
}

bool IsIdentity(const Quaternion& q) {
    // w is the cosine of half the angle, so a unit quaternion passes up to a turn of about 0.16
    // degrees.
    return std::abs(q.w) > 0.999999f;
}

Quaternion Difference(const Quaternion& destination, const Quaternion& source) {
    return destination * Inverse(source);
}

float Magnitude(const Quaternion& quat) {
    return std::sqrt(SquareMagnitude(quat));
}

float SquareMagnitude(const Quaternion& quat) {
    return Dot(quat, quat);
}

SwingTwist SwingTwistDecomposition(const Quaternion& q, const Vector3& twistAxis) {
    // Keeping only the part of the vector along the axis, which must have unit length, leaves the
    // turn about it.
    const Quaternion twist = Normalized(Quaternion(q.w, twistAxis * Dot(Vector3(q.x, q.y, q.z), twistAxis)));
    return {Difference(q, twist), twist};
}

float DistanceToRay(const Vector3& point, const Ray& ray) {
    // The cross product's length is the distance only when the direction has unit length.
    return Length(Cross(point - ray.Origin, ray.Direction));
}

Vector3 OffsetFromRay(const Vector3& point, const Ray& ray) {
    return ProjectOnPlane(point - ray.Origin, ray.Direction);
}

float DistanceAlongFloor(const Vector3& point, const Vector3& secondPoint) {
    return Length(ToXZ(point - secondPoint));
}

Vector3 Zero(const Vector3& vector, bool x, bool y, bool z) {
    return Copy(vector, {}, x, y, z);
}

Vector3 Copy(const Vector3& vector, const Vector3& target, bool x, bool y, bool z) {
    return {x ? target.x : vector.x, y ? target.y : vector.y, z ? target.z : vector.z};
}

Vector3 ToXZ(const Vector3& vector) {
    return {vector.x, 0.0f, vector.z};
}

void LookAtXZ(Transform& node, const Vector3& worldPosition) {
    node.LookAt({worldPosition.x, node.Position().y, worldPosition.z});
}

Vector3 TransformPointUnscaled(const Transform& node, const Vector3& position) {
    return node.Position() + node.TransformDirection(position);
}

Vector3 InverseTransformPointUnscaled(const Transform& node, const Vector3& position) {
    return node.InverseTransformDirection(position - node.Position());
}

Vector3 TransformVectorUnscaled(const Transform& node, const Vector3& vector) {
    return node.TransformDirection(vector);
}

Vector3 InverseTransformVectorUnscaled(const Transform& node, const Vector3& vector) {
    return node.InverseTransformDirection(vector);
}

Vector3 GetPointVelocity(const Vector3& bodyCenterOfMass, const Vector3& bodyVelocity,
                         const Vector3& bodyAngularVelocity, const Vector3& pointPosition) {
    return bodyVelocity + Cross(bodyAngularVelocity, pointPosition - bodyCenterOfMass);
}

Vector3 AdvectPointByVelocities(const Vector3& velocity, const Vector3& angularVelocity,
                                const Vector3& bodyCenterOfMassWorldSpace, const Vector3& advectedPointWorldSpace) {
    return advectedPointWorldSpace +
           GetPointVelocity(bodyCenterOfMassWorldSpace, velocity, angularVelocity, advectedPointWorldSpace) *
               Time::DeltaTime();
}

void AddForceWithLimits(Rigidbody& body, Vector3 force, const Vector3& position, float maxAngularAcceleration,
                        ForceMode forceMode) {
    // An acceleration becomes a force first, since the torque below is worked out from a force.
    if (forceMode == ForceMode::Acceleration)
        force *= body.Mass();
    // A torque of 20 on an inertia of 4 gives 5 rad/s², and a limit of 2 leaves a torque of 8. The
    // push on the centre of mass stays whole.
    const Vector3 acceleration = ClampLength(AngularAcceleration(body, force, position), maxAngularAcceleration);
    body.AddTorque(InertiaFrame(body) * (acceleration * body.InertiaTensor()));
    body.AddForce(force);
}

PointMotion GetPointVelocityAfterForce(const Rigidbody& body, const Vector3& force, const Vector3& forcePosition,
                                       const Vector3& velReadPosition) {
    const float dt = Time::DeltaTime();
    const Vector3 center = body.WorldCenterOfMass();
    const Vector3 velocity = body.Velocity() + force / body.Mass() * dt;
    const Vector3 spin =
        body.AngularVelocity() + InertiaFrame(body) * AngularAcceleration(body, force, forcePosition) * dt;
    // The new velocities move the point, so the force already counts in this step: 10 on a mass of
    // 2 for 0.02 s adds 0.1 to the velocity and 0.002 to the position.
    const Vector3 position = AdvectPointByVelocities(velocity, spin, center, velReadPosition);
    return {position, GetPointVelocity(center, velocity, spin, position)};
}

}
