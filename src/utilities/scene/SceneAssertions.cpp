/*
 * Checks a scene's setup in Awake: AssertIdentityTransform logs an error and carries on, whereas
 * AssertComponentDisabledOnStart throws.
 */
#include "utilities/scene/SceneAssertions.h"

#include "utilities/numbers/AmbitMath.h"
#include "utilities/scene/TransformStruct.h"

namespace vessen::inline utilities {

VESSEN_REGISTER(AssertIdentityTransform);
VESSEN_REGISTER(AssertComponentDisabledOnStart);

void AssertIdentityTransform::Describe(TypeInfo<AssertIdentityTransform>& type) {
    type.Field("Type", &AssertIdentityTransform::Type);
}

void AssertIdentityTransform::Awake() {
    const TransformStruct pose = Type == TransformType::LocalTransform
                                     ? TransformHelpers::ToLocalStruct(GetTransform())
                                     : TransformHelpers::ToWorldStruct(GetTransform());
    // Squared lengths are compared, so 1e-10 stands for a distance of 1e-5: an x of 0.001 gives
    // 1e-6 and is reported. Scale is measured from one, not from zero.
    if (LengthSquared(pose.Position) >= 1e-10f || !AmbitMath::IsIdentity(pose.Rotation) ||
        LengthSquared(pose.Scale - 1.0f) >= 1e-10f)
        Log::Error("Gameobject [{}] does not have an identity transform in space [{}].", Name(), EnumName(Type));
}

void AssertComponentDisabledOnStart::Describe(TypeInfo<AssertComponentDisabledOnStart>& type) {
    type.Field("TargetObject", &AssertComponentDisabledOnStart::TargetObject);
}

void AssertComponentDisabledOnStart::Awake() {
    // Looks at the state in the hierarchy, so a target that sits under an inactive parent passes
    // too.
    if (TargetObject->IsActiveInHierarchy())
        throw Error("Gameobject [{}] should be disabled when the gameobject [{}] is turned on.", TargetObject->Name(),
                    Name());
}

}
