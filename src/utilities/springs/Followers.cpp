/*
 * Moves and turns objects after a target or the main camera. FollowTransform works out one goal
 * pose per fixed step and hands it to FollowPosition and FollowRotation, each of which acts by its
 * own mode. SpringFollowTransform eases by a share of the remaining way and uses no spring.
 * FollowCameraXZ runs in Update, the others in FixedUpdate.
 */
#include "utilities/springs/Followers.h"

#include "engine/render/Camera.h"

namespace vessen::inline utilities {
namespace {

/// About the origin: the direction by angle, the length in a line.
Vector3 SlerpPoints(const Vector3& from, const Vector3& to, float t) {
    // A point at the origin has no direction to turn from, so the way is a straight line instead.
    // The bound is met when the two lengths multiply to less than 1e-6.
    if (LengthSquared(from) * LengthSquared(to) < 1e-12f)
        return Lerp(from, to, t);
    // From (1, 0, 0) to (0, 3, 0) at t = 0.5 this turns by 45° and gives a length of 2.
    return Slerp(IdentityRotation, FromToRotation(from, to), t) * Normalized(from) * Lerp(Length(from), Length(to), t);
}

}

VESSEN_REGISTER(FollowTransform);
VESSEN_REGISTER(SpringFollowTransform);
VESSEN_REGISTER(FollowCameraXZ);
VESSEN_REGISTER(SpringQuaternionTest);

void FollowTransform::Describe(TypeInfo<FollowTransform>& type) {
    type.Field("Target", &FollowTransform::Target)
        .Field("PositionMode", &FollowTransform::PositionMode)
        .Field("PositionLerpSmoothing", &FollowTransform::PositionLerpSmoothing)
        .Field("RotationMode", &FollowTransform::RotationMode)
        .Field("RotationLerpSmoothing", &FollowTransform::RotationLerpSmoothing)
        .Field("RelativePositionIsLocal", &FollowTransform::RelativePositionIsLocal)
        .Field("RelativePosition", &FollowTransform::RelativePosition)
        .Field("RelativeOrientation", &FollowTransform::RelativeOrientation)
        .Field("PositionSpring", &FollowTransform::PositionSpring)
        .Field("RotationSpring", &FollowTransform::RotationSpring);
}

void FollowTransform::Awake() {
    // Springs start at the object's own pose; otherwise the first step in Spring mode would set it
    // near whatever CurrentValue held. Later steps go by the spring's value and not the transform,
    // so a move made from elsewhere is overwritten.
    PositionSpring.CurrentValue = GetTransform().Position();
    RotationSpring.CurrentValue = GetTransform().Rotation();
}

void FollowTransform::FixedUpdate() {
    if (!Target)
        return;
    const Vector3 offset = RelativePositionIsLocal ? Target->TransformDirection(RelativePosition) : RelativePosition;
    FollowPosition(Target->Position() + offset, Time::FixedDeltaTime());
    // RelativeOrientation is applied in the target's own axes, whatever RelativePositionIsLocal
    // says.
    FollowRotation(Target->Rotation() * RelativeOrientation, Time::FixedDeltaTime());
}

void FollowTransform::FollowPosition(const Vector3& goal, float dt) {
    Transform& own = GetTransform();
    switch (PositionMode) {
    case FollowMode::None:
        return;
    case FollowMode::Lerp:
        // With a smoothing of 0.25, a step of 0.5 s covers 1 - 0.25^0.5, half the way, and two
        // such steps leave a quarter, just as one step of 1 s does. A smoothing of 0 arrives at
        // once.
        return own.SetPosition(LerpUnclamped(own.Position(), goal, TimeIndependentLerp(dt, PositionLerpSmoothing)));
    case FollowMode::Instant:
        return own.SetPosition(goal);
    case FollowMode::Spring:
        PositionSpring.TargetValue = goal;
        PositionSpring.Step(dt, true);
        return own.SetPosition(PositionSpring.CurrentValue);
    }
    throw std::out_of_range(fmt::format("There is no follow mode {}", static_cast<int>(PositionMode)));
}

void FollowTransform::FollowRotation(const Quaternion& goal, float dt) {
    Transform& own = GetTransform();
    switch (RotationMode) {
    case FollowMode::None:
        return;
    case FollowMode::Lerp:
        return own.SetRotation(SlerpUnclamped(own.Rotation(), goal, TimeIndependentLerp(dt, RotationLerpSmoothing)));
    case FollowMode::Instant:
        return own.SetRotation(goal);
    case FollowMode::Spring:
        RotationSpring.TargetValue = goal;
        RotationSpring.Step(dt);
        return own.SetRotation(RotationSpring.CurrentValue);
    }
    throw std::out_of_range(fmt::format("There is no follow mode {}", static_cast<int>(RotationMode)));
}

void SpringFollowTransform::Describe(TypeInfo<SpringFollowTransform>& type) {
    type.Field("RestX", &SpringFollowTransform::RestX)
        .Field("RestY", &SpringFollowTransform::RestY)
        .Field("RestZ", &SpringFollowTransform::RestZ)
        .Field("PositionLerpSpeed", &SpringFollowTransform::PositionLerpSpeed)
        .Field("RotationLerpSpeed", &SpringFollowTransform::RotationLerpSpeed)
        .Field("Target", &SpringFollowTransform::Target);
}

void SpringFollowTransform::FixedUpdate() {
    if (!Target)
        return;
    Transform& own = GetTransform();
    const float dt = Time::FixedDeltaTime();
    const Vector3 goal = Target->Position() + Target->TransformDirection({RestX, RestY, RestZ});
    own.SetPosition(SlerpPoints(own.Position(), goal, dt * PositionLerpSpeed));
    // Position() is read again after the move, so the facing fits the new place. At a speed of 5
    // and a step of 0.02 s, a tenth of the remaining turn is made.
    own.SetRotation(Slerp(own.Rotation(), LookRotation(own.Position() - Target->Position()), dt * RotationLerpSpeed));
}

void FollowCameraXZ::Describe(TypeInfo<FollowCameraXZ>& type) {
    type.Field("VerticalOffset", &FollowCameraXZ::VerticalOffset)
        .Field("ForwardOffset", &FollowCameraXZ::ForwardOffset);
}

void FollowCameraXZ::Update() {
    const Transform& camera = Camera::Main()->GetTransform();
    // Only x and z are used, so tilting the camera shortens the lead: 2 m ahead at 60° down is 1
    // m.
    const Vector3 ahead = camera.Forward() * ForwardOffset;
    GetTransform().SetPosition(camera.Position() + Vector3(ahead.x, VerticalOffset, ahead.z));
}

void SpringQuaternionTest::Describe(TypeInfo<SpringQuaternionTest>& type) {
    type.Field("Spring", &SpringQuaternionTest::Spring);
}

void SpringQuaternionTest::FixedUpdate() {
    Spring.Step(Time::FixedDeltaTime());
    GetTransform().SetRotation(Spring.CurrentValue);
}

}
