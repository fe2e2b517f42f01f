#pragma once

#include "engine/math/Curve.h"
#include "utilities/scene/TransformStruct.h"

namespace vessen::inline game {

/// Brings a transform back to the local pose that it had at first.
class AnimatedRetractor final : public Component {
public:
    Ref<Transform> Target;
    /// Over seconds: 0 is where it was let go, 1 is home.
    Curve RetractPositionCurve, RetractRotationCurve;

    static void Describe(TypeInfo<AnimatedRetractor>& type);

    void StartRetract() { StartCoroutine(Retract()); }
    void CancelRetract() { StopAllCoroutines(); }

private:
    void Awake() override { rest = TransformHelpers::ToLocalStruct(*Target); }
    Routine Retract();

    TransformStruct rest;
};

}
