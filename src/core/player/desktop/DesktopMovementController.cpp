/*
 * Turns walking inputs and a camera rotation into the rotation and velocity of a body moved by a
 * character motor. SetInputs stores a look and a move direction, and the motor's callbacks read
 * them later, so the last inputs stay in force until SetInputs is called again. Velocity is worked
 * out one way on stable ground and another way in the air, where gravity and drag act.
 */
#include "core/player/desktop/DesktopMovementController.h"

namespace vessen::inline core {

VESSEN_REGISTER(DesktopMovementController);

void DesktopMovementController::Describe(TypeInfo<DesktopMovementController>& type) {
    type.Field("Motor", &DesktopMovementController::Motor)
        .Field("MaxStableMoveSpeed", &DesktopMovementController::MaxStableMoveSpeed)
        .Field("StableMovementSharpness", &DesktopMovementController::StableMovementSharpness)
        .Field("MaxAirMoveSpeed", &DesktopMovementController::MaxAirMoveSpeed)
        .Field("AirAccelerationSpeed", &DesktopMovementController::AirAccelerationSpeed)
        .Field("Drag", &DesktopMovementController::Drag)
        .Field("IgnoredColliders", &DesktopMovementController::IgnoredColliders)
        .Field("Gravity", &DesktopMovementController::Gravity);
}

void DesktopMovementController::Awake() {
    // The motor lies on the rig itself, where a headset's rig must not have it running.
    Motor->Controller = this;
    Motor->SetEnabled(true);
    Motor->GetComponent<CapsuleCollider>()->SetEnabled(true);
}

void DesktopMovementController::SetInputs(const PlayerCharacterInputs& inputs) {
    const Vector3 up = Motor->CharacterUp();
    lookInputVector = Normalized(ProjectOnPlane(inputs.CameraRotation * Axis::Forward, up));
    // Looking straight up or down leaves nothing of the forward axis in the level plane. The
    // camera's up axis is level then, so it supplies the heading instead.
    if (lookInputVector == Vector3())
        lookInputVector = Normalized(ProjectOnPlane(inputs.CameraRotation * Axis::Up, up));
    // The clamp keeps diagonals from being faster: forward and right together give (1, 0, 1), of
    // length 1.41, which is cut to about (0.71, 0, 0.71).
    moveInputVector =
        LookRotation(lookInputVector, up) * ClampLength({inputs.MoveAxisRight, 0.0f, inputs.MoveAxisForward}, 1.0f);
}

void DesktopMovementController::UpdateRotation(Quaternion& rotation, float) {
    // Without a look direction, as before the first SetInputs, the rotation passes through
    // unchanged.
    if (lookInputVector != Vector3())
        rotation = LookRotation(lookInputVector, Motor->CharacterUp());
}

void DesktopMovementController::UpdateVelocity(Vector3& velocity, float deltaTime) {
    if (Motor->Grounding().IsStableOnGround)
        velocity = OnGround(velocity, deltaTime);
    else
        velocity = (velocity + SteeringInAir(velocity, deltaTime) + Gravity * deltaTime) / (1.0f + Drag * deltaTime);
}

Vector3 DesktopMovementController::OnGround(const Vector3& velocity, float deltaTime) const {
    const GroundingStatus& ground = Motor->Grounding();
    Vector3 normal = ground.GroundNormal;
    // Where snapping was prevented, the surface has two normals. A body moving away from the
    // ground point follows the outer one, and a body moving back towards it the inner one.
    if (Length(velocity) > 0.0f && ground.SnappingPrevented)
        normal = Dot(Motor->TransientPosition() - ground.GroundPoint, velocity) >= 0.0f ? ground.OuterGroundNormal
                                                                                        : ground.InnerGroundNormal;

    const Vector3 along = Motor->GetDirectionTangentToSurface(velocity, normal) * Length(velocity);
    // The two cross products tilt the move direction into the ground plane but keep its heading,
    // and the length is put back afterwards, so a slope does not change the wanted speed.
    const Vector3 wanted = Normalized(Cross(normal, Cross(moveInputVector, Motor->CharacterUp()))) *
                           Length(moveInputVector) * MaxStableMoveSpeed;
    // The exponential makes the easing independent of the step length. With a sharpness of 15 and
    // a step of 0.02 s, 1 - exp(-0.3) closes about 26% of the gap.
    return Lerp(along, wanted, 1.0f - std::exp(-StableMovementSharpness * deltaTime));
}

Vector3 DesktopMovementController::SteeringInAir(const Vector3& velocity, float deltaTime) const {
    if (moveInputVector == Vector3())
        return {};
    const Vector3 up = Motor->CharacterUp();
    Vector3 added = moveInputVector * AirAccelerationSpeed * deltaTime;
    // Not up a slope that is too steep to stand on.
    if (Motor->Grounding().FoundAnyGround)
        added = ProjectOnPlane(added, Cross(Cross(up, Motor->Grounding().GroundNormal), up));

    const Vector3 level = ProjectOnPlane(velocity + added, up);
    // Past the speed limit a push along the motion is dropped whole, while one against it still
    // gets through to brake.
    if (Length(level) > MaxAirMoveSpeed && Dot(moveInputVector, level) >= 0.0f)
        return {};
    // This is a change and not a velocity: once the caller adds it, the level part equals the
    // clamped value and the vertical part is untouched.
    return ClampLength(level, MaxAirMoveSpeed) - ProjectOnPlane(velocity, up);
}

bool DesktopMovementController::IsColliderValidForCollisions(Collider& collider) {
    return std::find(IgnoredColliders.begin(), IgnoredColliders.end(), &collider) == IgnoredColliders.end();
}

}
