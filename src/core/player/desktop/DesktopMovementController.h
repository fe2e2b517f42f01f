/*
 * Holds the tuning values and the latest inputs of a walking body: inputs arrive through
 * SetInputs, and a character motor fetches rotation and velocity through the overridden callbacks.
 */
#pragma once

#include "engine/physics/CharacterMotor.h"

namespace vessen::inline core {

struct PlayerCharacterInputs {
    float MoveAxisForward = 0.0f;
    float MoveAxisRight = 0.0f;
    // Only the heading matters, since SetInputs projects the tilt away.
    Quaternion CameraRotation;
};

/// Walks the desktop rig's body.
class DesktopMovementController final : public Component, public ICharacterController {
public:
    Ref<CharacterMotor> Motor;
    float MaxStableMoveSpeed = 10.0f;       ///< m/s
    float StableMovementSharpness = 15.0f;  ///< 1/s
    float MaxAirMoveSpeed = 100.0f;         ///< m/s
    float AirAccelerationSpeed = 15.0f;     ///< m/s²
    float Drag = 0.1f;                      ///< 1/s, in the air
    // Compared by address, so each entry exempts that one collider.
    std::vector<Ref<Collider>> IgnoredColliders;
    Vector3 Gravity{0.0f, -30.0f, 0.0f};  ///< m/s²

    static void Describe(TypeInfo<DesktopMovementController>& type);

    void SetInputs(const PlayerCharacterInputs& inputs);

private:
    void Awake() override;
    void UpdateRotation(Quaternion& rotation, float deltaTime) override;
    void UpdateVelocity(Vector3& velocity, float deltaTime) override;
    bool IsColliderValidForCollisions(Collider& collider) override;
    Vector3 OnGround(const Vector3& velocity, float deltaTime) const;
    Vector3 SteeringInAir(const Vector3& velocity, float deltaTime) const;

    // Kept from one SetInputs to the next. Both start as Vector3(), which the callbacks take to
    // mean no direction and no wish to move.
    Vector3 moveInputVector, lookInputVector;
};

}
