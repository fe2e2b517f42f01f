#pragma once

#include "engine/scene/Component.h"
#include "utilities/springs/Springs.h"

namespace vessen::inline utilities {

/// Follows a target at an offset, with position and rotation each in a mode of its own.
class FollowTransform final : public Component {
public:
    enum class FollowMode { None, Lerp, Instant, Spring };
    VESSEN_NESTED_ENUM(FollowMode, None, Lerp, Instant, Spring);

    Ref<Transform> Target;
    FollowMode PositionMode = FollowMode::None;
    float PositionLerpSmoothing = 0.0f;  ///< the share of the way still left after a second
    FollowMode RotationMode = FollowMode::None;
    float RotationLerpSmoothing = 0.0f;
    bool RelativePositionIsLocal = true;
    Vector3 RelativePosition;
    Quaternion RelativeOrientation;
    SpringVector3 PositionSpring{30.0f, 3.0f};
    SpringQuaternion RotationSpring{10.0f, 1.0f};

    static void Describe(TypeInfo<FollowTransform>& type);
    static float TimeIndependentLerp(float dt, float smoothing) { return 1.0f - std::pow(smoothing, dt); }
    /// Follows nothing, at no offset. The springs stay as they are.
    void Reset() {
        Target = nullptr;
        PositionMode = RotationMode = FollowMode::None;
        PositionLerpSmoothing = RotationLerpSmoothing = 0.0f;
        RelativePositionIsLocal = true;
        RelativePosition = {};
        RelativeOrientation = {};
    }

private:
    void Awake() override;
    void FixedUpdate() override;
    void FollowPosition(const Vector3& goal, float dt);
    void FollowRotation(const Quaternion& goal, float dt);
};

/// Eases to a resting place beside a target, facing away from it.
class SpringFollowTransform final : public Component {
public:
    float RestX = 0.0f, RestY = 0.0f, RestZ = 0.0f;  ///< m, along the target's axes
    float PositionLerpSpeed = 5.0f;                  ///< 1/s
    float RotationLerpSpeed = 5.0f;                  ///< 1/s
    Ref<Transform> Target;

    static void Describe(TypeInfo<SpringFollowTransform>& type);

private:
    void FixedUpdate() override;
};

/// Stays ahead of the main camera at a set height from it.
class FollowCameraXZ final : public Component {
public:
    float VerticalOffset = 0.0f, ForwardOffset = 0.0f;  ///< m

    static void Describe(TypeInfo<FollowCameraXZ>& type);

private:
    void Update() override;
};

/// Turns its object by a spring, for tuning one by eye.
class SpringQuaternionTest final : public Component {
public:
    SpringQuaternion Spring;

    static void Describe(TypeInfo<SpringQuaternionTest>& type);

private:
    void FixedUpdate() override;
};

}
