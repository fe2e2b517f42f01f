#pragma once

#include "engine/reflect/TypeInfo.h"

namespace vessen::inline engine {
class Rigidbody;
}

namespace vessen::inline utilities {

/// How hard a spring pulls and how fast it calms.
struct SpringConstants {
    float SpringConstantK = 0.0f;        ///< 1/s²
    float SpringConstantDamping = 0.0f;  ///< 1/s

    /// 1 settles soonest without overshooting.
    float SpringDampingRatio() const { return SpringConstantDamping / (2.0f * std::sqrt(SpringConstantK)); }
    void SetSpringDampingRatio(float ratio) { SpringConstantDamping = 2.0f * std::sqrt(SpringConstantK) * ratio; }

protected:
    template <class Spring>
    static void DescribeSpring(TypeInfo<Spring>& type) {
        type.Field("TargetValue", &Spring::TargetValue)
            .Field("CurrentValue", &Spring::CurrentValue)
            .Field("CurrentVelocity", &Spring::CurrentVelocity)
            .Field("SpringConstantK", &Spring::SpringConstantK)
            .Field("SpringConstantDamping", &Spring::SpringConstantDamping);
    }
};

/// A damped spring on a number or a vector, stepped by its user.
template <class T>
struct SpringValue : SpringConstants {
    static constexpr float StepCap = 0.1f;  ///< s

    T TargetValue{}, CurrentValue{}, CurrentVelocity{};

    SpringValue() = default;
    SpringValue(float k, float damping) : SpringConstants{k, damping} {}
    static void Describe(TypeInfo<SpringValue>& type) { DescribeSpring(type); }

    void Step(float deltaTime, bool capDeltaTime = true) {
        const float dt = capDeltaTime ? std::min(deltaTime, StepCap) : deltaTime;
        CurrentVelocity +=
            (SpringConstantK * (TargetValue - CurrentValue) - SpringConstantDamping * CurrentVelocity) * dt;
        CurrentValue += CurrentVelocity * dt;
    }
};

using SpringFloat = SpringValue<float>;

struct SpringVector3 : SpringValue<Vector3> {
    using SpringValue::SpringValue;

    /// Steps from the body's state and gives it the new velocity.
    void StepAsRigidbodyPosition(float dt, Rigidbody& body);
};

/// A damped spring on a rotation, which turns the shorter way.
struct SpringQuaternion : SpringConstants {
    Quaternion TargetValue, CurrentValue;
    Vector3 CurrentVelocity;  ///< rad/s, world axes

    SpringQuaternion() = default;
    SpringQuaternion(float k, float damping) : SpringConstants{k, damping} {}
    static void Describe(TypeInfo<SpringQuaternion>& type) { DescribeSpring(type); }

    void Step(float dt);
    /// Steps from the body's state and gives it the new angular velocity.
    void StepAsRigidbodyRotation(float dt, Rigidbody& body);
};

}
