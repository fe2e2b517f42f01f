#pragma once

#include "engine/math/Scalar.h"

#include <glm/glm.hpp>

namespace vessen::inline engine {

/// Zero unless given values.
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;

/// The world is left-handed.
namespace Axis {
inline constexpr Vector3 Right{1, 0, 0}, Up{0, 1, 0}, Forward{0, 0, 1};
inline constexpr Vector3 Left{-1, 0, 0}, Down{0, -1, 0}, Back{0, 0, -1};
}

inline float Dot(const Vector3& a, const Vector3& b) {
    return glm::dot(a, b);
}

inline Vector3 Cross(const Vector3& a, const Vector3& b) {
    return glm::cross(a, b);
}

template <int N>
float LengthSquared(const glm::vec<N, float>& v) {
    return glm::dot(v, v);
}

template <int N>
float Length(const glm::vec<N, float>& v) {
    return glm::length(v);
}

template <int N>
float Distance(const glm::vec<N, float>& a, const glm::vec<N, float>& b) {
    return glm::length(a - b);
}

/// Zero for a vector too short to have a direction.
template <int N>
glm::vec<N, float> Normalized(const glm::vec<N, float>& v) {
    const float length = Length(v);
    return length > 1e-9f ? v / length : glm::vec<N, float>(0.0f);
}

inline Vector3 Min(const Vector3& a, const Vector3& b) {
    return glm::min(a, b);
}

inline Vector3 Max(const Vector3& a, const Vector3& b) {
    return glm::max(a, b);
}

inline Vector3 Abs(const Vector3& v) {
    return glm::abs(v);
}

bool IsFinite(const Vector3& v);
Vector3 ClampLength(const Vector3& v, float maxLength);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance);
Vector3 Project(const Vector3& v, const Vector3& onto);
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal);
Vector3 Reflect(const Vector3& v, const Vector3& unitNormal);
/// Some unit vector at a right angle to this one.
Vector3 Perpendicular(const Vector3& v);
/// Degrees, 0 to 180; 0 when either vector is zero.
float Angle(const Vector3& from, const Vector3& to);
/// Degrees, positive when AngleAxis about the axis turns the first vector towards the second.
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);

}
