#pragma once

#include "engine/math/Quaternion.h"

namespace vessen::inline engine {

/// The identity unless given values. Indexed [column][row].
using Matrix4 = glm::mat4;

/// Scales, then rotates, then translates.
Matrix4 ComposeMatrix(const Vector3& position, const Quaternion& rotation, const Vector3& scale = Vector3(1.0f));
/// All zero for a matrix that has no inverse.
Matrix4 Inverse(const Matrix4& m);

inline Vector3 MultiplyPoint(const Matrix4& m, const Vector3& point) {
    return m * Vector4(point, 1.0f);
}

inline Vector3 MultiplyVector(const Matrix4& m, const Vector3& vector) {
    return m * Vector4(vector, 0.0f);
}

}
