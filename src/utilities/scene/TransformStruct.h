#pragma once

#include "engine/scene/Component.h"
#include "utilities/general/Option.h"

namespace vessen::inline utilities {

/// A pose as a value.
struct TransformStruct {
    Vector3 Position;
    Quaternion Rotation;
    Vector3 Scale{1.0f};

    static void Describe(TypeInfo<TransformStruct>& type);
    std::string ToString() const;
    bool operator==(const TransformStruct&) const = default;
};

namespace TransformHelpers {

TransformStruct ToWorldStruct(const Transform& node);
TransformStruct ToLocalStruct(const Transform& node);
/// From a's local space to b's.
Matrix4 GetTransformBetween(const Transform& a, const Transform& b);

/// None for a matrix with shear, perspective or a flattened axis.
Option<TransformStruct> GetTRS(const Matrix4& matrix);
Vector3 ExtractTranslation(const Matrix4& matrix);
Quaternion ExtractRotation(const Matrix4& matrix);
Vector3 ExtractScale(const Matrix4& matrix);

}

}
