/*
 * Builds, converts and blends rotations. Inputs pass through Normalized or Inverse where their
 * length matters, and these turn a near-zero quaternion into the identity, so the functions built
 * on them inherit that rule. AngleAxis and FromToRotation are the base for the Euler and look
 * rotations, and ToAxisAngle is the base for Angle and RotateTowards.
 */
#include "engine/math/Quaternion.h"

namespace vessen::inline engine {

Quaternion Normalized(const Quaternion& q) {
    const float length = std::sqrt(Dot(q, q));
    return length > 1e-9f ? q / length : IdentityRotation;
}

Quaternion Inverse(const Quaternion& q) {
    // Dividing by the squared length gives a true inverse for quaternions that are not unit length
    // too.
    const float lengthSquared = Dot(q, q);
    return lengthSquared > 1e-18f ? glm::conjugate(q) / lengthSquared : IdentityRotation;
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    const Vector3 unit = Normalized(axis);
    return unit == Vector3() ? IdentityRotation : glm::angleAxis(degrees * DegToRad, unit);
}

AxisAngle ToAxisAngle(const Quaternion& q) {
    const Vector3 imaginary(q.x, q.y, q.z);
    const Vector3 axis = Normalized(imaginary);
    if (axis == Vector3())
        return {Axis::Right, 0.0f};
    // atan2 needs no unit length, and a negative w gives an angle over 180.
    return {axis, 2.0f * std::atan2(Length(imaginary), q.w) * RadToDeg};
}

Quaternion Euler(const Vector3& degrees) {
    return Euler(degrees.x, degrees.y, degrees.z);
}

Quaternion Euler(float pitch, float yaw, float roll) {
    return AngleAxis(yaw, Axis::Up) * AngleAxis(pitch, Axis::Right) * AngleAxis(roll, Axis::Forward);
}

Vector3 EulerAngles(const Quaternion& q) {
    const glm::mat3 m = glm::mat3_cast(Normalized(q));
    // How far forward leans from the vertical, never negative, so pitch comes out within 90
    // degrees of level before wrapping.
    const float level = std::hypot(m[2].x, m[2].z);
    const float pitch = std::atan2(-m[2].y, level);
    // Looking straight up or down, yaw and roll are one turn: call it yaw.
    const bool upright = level < 1e-4f;
    const float yaw = upright ? std::atan2(-m[0].z, m[0].x) : std::atan2(m[2].x, m[2].z);
    const float roll = upright ? 0.0f : std::atan2(m[0].y, m[1].y);

    const auto wrapped = [](float radians) {
        const float degrees = radians * RadToDeg;
        // Rounding noise just below zero becomes 0 instead of nearly 360; a real -10 becomes 350.
        return degrees < -1e-3f ? degrees + 360.0f : std::max(0.0f, degrees);
    };
    return {wrapped(pitch), wrapped(yaw), wrapped(roll)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 z = Normalized(forward);
    const Vector3 side = Cross(Normalized(up), z);
    // Forward is zero or parallel to up, so up can't fix the roll. A zero forward ends as the
    // identity.
    if (LengthSquared(side) < 1e-10f)
        return FromToRotation(Axis::Forward, z);
    const Vector3 x = Normalized(side);
    return Normalized(glm::quat_cast(glm::mat3(x, Cross(z, x), z)));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = Normalized(from), b = Normalized(to);
    const float cosine = Dot(a, b);
    // For opposite vectors the sum below vanishes, so any perpendicular axis serves for the half
    // turn.
    if (cosine < -0.999999f)
        return AngleAxis(180.0f, Perpendicular(a));
    // This is the half-angle quaternion before scaling: at 90 degrees w and the cross product are
    // both 1 long, which makes 45.
    return Normalized(Quaternion(1.0f + cosine, Cross(a, b)));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    const float degrees = ToAxisAngle(Inverse(a) * Normalized(b)).Degrees;
    // q and -q are the same rotation, so 350 degrees one way counts as 10.
    return std::min(degrees, 360.0f - degrees);
}

Quaternion Lerp(const Quaternion& from, const Quaternion& to, float t) {
    const Quaternion a = Normalized(from), b = Normalized(to);
    t = Clamp01(t);
    // Flipping b when the dot is negative takes the shorter way; Sign gives 1 for zero, so b is
    // never lost.
    return Normalized(a * (1.0f - t) + b * (t * Sign(Dot(a, b))));
}

Quaternion Slerp(const Quaternion& from, const Quaternion& to, float t) {
    return SlerpUnclamped(from, to, Clamp01(t));
}

Quaternion SlerpUnclamped(const Quaternion& from, const Quaternion& to, float t) {
    return Normalized(glm::slerp(Normalized(from), Normalized(to), t));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    const float angle = Angle(from, to);
    // The max makes equal rotations return here, before the division by angle, even for a negative
    // step. A negative step otherwise turns away from the target.
    return angle <= std::max(maxDegrees, 0.0f) ? Normalized(to) : SlerpUnclamped(from, to, maxDegrees / angle);
}

}
