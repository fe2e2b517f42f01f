#pragma once

#include "core/input/InputMachine.h"

namespace vessen::inline prototype {

/// Trails a target: turns towards its rotation and keeps an offset from it.
class LookFollow final : public Component {
public:
    Ref<Transform> Target;
    Vector3 Offset;
    float LerpSpeed = 5.0f;  ///< 1/s

    static void Describe(TypeInfo<LookFollow>& type);

private:
    void Awake() override { Follow(1.0f); }
    void FixedUpdate() override { Follow(Time::DeltaTime() * LerpSpeed); }
    void Follow(float share);
};

/// Spins its object steadily.
class RotateAtConstantVelocity final : public Component {
public:
    /// The axis, its length in degrees a second.
    Vector3 AngularVelocity;

    static void Describe(TypeInfo<RotateAtConstantVelocity>& type);

private:
    void FixedUpdate() override;
};

/// Stretches a model between two points: turned, scaled along its y axis and moved so that its two marks meet them.
class SpanConstraint final : public Component {
public:
    /// On the model.
    Ref<Transform> LocalStart, LocalEnd;
    Ref<Transform> TargetStart, TargetEnd;

    static void Describe(TypeInfo<SpanConstraint>& type);

private:
    void Update() override;
};

/// For developers: pushes its body while A is held, with the angular acceleration limited, and B puts it back.
class AccelerationTest final : public Component {
public:
    float MaxAngularAcceleration = 10.0f;  ///< rad/s²
    Vector3 ForcePositionWorld, ForceVectorWorld, CenterOfMass;
    bool UseLimits = true;

    static void Describe(TypeInfo<AccelerationTest>& type);

private:
    void Start() override;
    void FixedUpdate() override;

    core::InputMachine<Keyboard> keyboard;
};

}
