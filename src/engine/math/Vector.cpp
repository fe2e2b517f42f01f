/*
 * Vector stepping, projection and angles, resting on Normalized, which gives zero for a vector
 * without direction.
 */
#include "engine/math/Vector.h"

namespace vessen::inline engine {

bool IsFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

Vector3 ClampLength(const Vector3& v, float maxLength) {
    return LengthSquared(v) > maxLength * maxLength ? Normalized(v) * maxLength : v;
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
    // Returning the target itself avoids overshoot and ends the movement exactly.
    return Distance(current, target) <= maxDistance ? target : current + Normalized(target - current) * maxDistance;
}

Vector3 Project(const Vector3& v, const Vector3& onto) {
    // The length of onto doesn't matter; a zero one projects to zero, so ProjectOnPlane then
    // returns v unchanged.
    const Vector3 direction = Normalized(onto);
    return direction * Dot(v, direction);
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal) {
    return v - Project(v, normal);
}

Vector3 Reflect(const Vector3& v, const Vector3& unitNormal) {
    return glm::reflect(v, unitNormal);
}

Vector3 Perpendicular(const Vector3& v) {
    const Vector3 direction = Normalized(v);
    // Starts from an axis that can't be nearly parallel, as the projection would otherwise shrink
    // to almost nothing.
    return Normalized(ProjectOnPlane(std::abs(direction.x) < 0.9f ? Axis::Right : Axis::Up, direction));
}

float Angle(const Vector3& from, const Vector3& to) {
    const float sine = Length(Cross(from, to));
    const float cosine = Dot(from, to);
    // Both terms carry the same product of lengths, so no normalizing is needed, and atan2 stays
    // precise near 0 and 180 where acos does not.
    return sine == 0.0f && cosine == 0.0f ? 0.0f : std::atan2(sine, cosine) * RadToDeg;
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    // Opposite vectors have no cross product and give +180.
    return Angle(from, to) * Sign(Dot(axis, Cross(from, to)));
}

}
