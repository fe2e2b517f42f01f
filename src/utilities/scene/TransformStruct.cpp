/*
 * Reads poses from scene nodes and takes matrices apart into position, rotation and scale. GetTRS
 * first checks that a matrix can be split this way, then combines the three Extract functions,
 * which check nothing themselves. A matrix is read by columns: 0 to 2 are the axes, 3 is the
 * translation.
 */
#include "utilities/scene/TransformStruct.h"

namespace vessen::inline utilities {

void TransformStruct::Describe(TypeInfo<TransformStruct>& type) {
    type.Field("Position", &TransformStruct::Position)
        .Field("Rotation", &TransformStruct::Rotation)
        .Field("Scale", &TransformStruct::Scale);
}

std::string TransformStruct::ToString() const {
    return fmt::format("(Position: {}, Rotation: {}, Scale: {})", Position, Rotation, Scale);
}

TransformStruct TransformHelpers::ToWorldStruct(const Transform& node) {
    return {node.Position(), node.Rotation(), node.LossyScale()};
}

TransformStruct TransformHelpers::ToLocalStruct(const Transform& node) {
    return {node.LocalPosition(), node.LocalRotation(), node.LocalScale()};
}

Matrix4 TransformHelpers::GetTransformBetween(const Transform& a, const Transform& b) {
    // Applied from right to left: a's space to world, then world to b's.
    return b.WorldToLocal() * a.LocalToWorld();
}

Option<TransformStruct> TransformHelpers::GetTRS(const Matrix4& matrix) {
    for (int axis = 0; axis < 3; ++axis) {
        const Vector3 direction = Normalized(Vector3(matrix[axis])), next = Normalized(Vector3(matrix[(axis + 1) % 3]));
        // Each axis is compared with the next, and 2 with 0, which covers all three pairs. The
        // negated comparison also turns down NaN, which a plain >= 1e-3f would let through.
        if (matrix[axis].w != 0.0f || direction == Vector3() || !(std::abs(Dot(direction, next)) < 1e-3f))
            return {};
    }
    if (!Approximately(matrix[3].w, 1.0f))
        return {};
    return TransformStruct{ExtractTranslation(matrix), ExtractRotation(matrix), ExtractScale(matrix)};
}

Vector3 TransformHelpers::ExtractTranslation(const Matrix4& matrix) {
    return matrix[3];
}

Quaternion TransformHelpers::ExtractRotation(const Matrix4& matrix) {
    return LookRotation(matrix[2], matrix[1]);
}

Vector3 TransformHelpers::ExtractScale(const Matrix4& matrix) {
    return {Length(matrix[0]), Length(matrix[1]), Length(matrix[2])};
}

}
