/*
 * Builds and inverts affine transforms.
 */
#include "engine/math/Matrix.h"

namespace vessen::inline engine {

Matrix4 ComposeMatrix(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    // Scaling the rotation's columns applies the scale first, along the object's own axes.
    const glm::mat3 axes = glm::mat3_cast(rotation);
    return {Vector4(axes[0] * scale.x, 0.0f), Vector4(axes[1] * scale.y, 0.0f), Vector4(axes[2] * scale.z, 0.0f),
            Vector4(position, 1.0f)};
}

Matrix4 Inverse(const Matrix4& m) {
    // The threshold is tiny because a uniform scale of 0.001 already has a determinant of 1e-9.
    return std::abs(glm::determinant(m)) > 1e-30f ? glm::inverse(m) : Matrix4(0.0f);
}

}
