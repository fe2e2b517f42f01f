/*
 * Moves a target from wherever it was let go back to its rest pose, along one curve for position
 * and one for rotation. Retract is a routine that takes one step per fixed update.
 */
#include "game/economy/AnimatedRetractor.h"

#include "utilities/scene/AmbitUtils.h"

namespace vessen::inline game {

VESSEN_REGISTER(AnimatedRetractor);

void AnimatedRetractor::Describe(TypeInfo<AnimatedRetractor>& type) {
    type.Field("Target", &AnimatedRetractor::Target)
        .Field("RetractPositionCurve", &AnimatedRetractor::RetractPositionCurve)
        .Field("RetractRotationCurve", &AnimatedRetractor::RetractRotationCurve);
}

Routine AnimatedRetractor::Retract() {
    using AnimationCurveExtensions::Duration;
    // Read once, before the first step moves the target, so that each step blends from the same
    // start.
    const TransformStruct released = TransformHelpers::ToLocalStruct(*Target);
    // The longer curve decides, so neither is cut off.
    const float duration = std::max(Duration(RetractPositionCurve), Duration(RetractRotationCurve));
    for (float elapsed = 0.0f; elapsed <= duration; elapsed += Time::FixedDeltaTime()) {
        // Unclamped, so a curve that rises above 1 carries the target past its rest pose.
        Target->SetLocalPose(LerpUnclamped(released.Position, rest.Position, RetractPositionCurve.Evaluate(elapsed)),
                             SlerpUnclamped(released.Rotation, rest.Rotation, RetractRotationCurve.Evaluate(elapsed)));
        co_await WaitForFixedUpdate();
    }
}

}
