#pragma once

#include "engine/math/Vector.h"

#include <glm/gtc/quaternion.hpp>

namespace vessen::inline engine {

/// The identity unless given values. `a * b` turns by b, then by a; `q * v` turns a vector.
/// Every function here takes the all-zero quaternion for the identity.
using Quaternion = glm::quat;

inline constexpr Quaternion IdentityRotation{1, 0, 0, 0};

/// Quaternion's own constructor takes w first; our files and devices put it last.
constexpr Quaternion QuaternionXyzw(float x, float y, float z, float w) {
    return {w, x, y, z};
}

struct AxisAngle {
    Vector3 Axis;
    float Degrees = 0.0f;  ///< 0 to 360
};

inline float Dot(const Quaternion& a, const Quaternion& b) {
    return glm::dot(a, b);
}

Quaternion Normalized(const Quaternion& q);
Quaternion Inverse(const Quaternion& q);

/// Clockwise seen from the axis's tip: 90 about up turns forward into right.
Quaternion AngleAxis(float degrees, const Vector3& axis);
/// The identity gives 0 degrees about +X.
AxisAngle ToAxisAngle(const Quaternion& q);

/// Degrees: roll about Z first, then pitch about X (positive looks down), then yaw about Y.
Quaternion Euler(const Vector3& degrees);
Quaternion Euler(float pitch, float yaw, float roll);
/// Each 0 to 360.
Vector3 EulerAngles(const Quaternion& q);

/// Points +Z along forward, with +Y as near to up as it can be.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Axis::Up);
Quaternion FromToRotation(const Vector3& from, const Vector3& to);

/// Degrees, 0 to 180.
float Angle(const Quaternion& a, const Quaternion& b);
/// These take the shorter way round.
Quaternion Lerp(const Quaternion& from, const Quaternion& to, float t);
Quaternion Slerp(const Quaternion& from, const Quaternion& to, float t);
Quaternion SlerpUnclamped(const Quaternion& from, const Quaternion& to, float t);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);

}
