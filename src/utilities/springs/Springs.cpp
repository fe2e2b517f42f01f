/*
 * Steps rotation springs and lets springs drive rigid bodies. The rigid-body steps overwrite value
 * and velocity from the body and hand back only the velocity, so TargetValue alone is set
 * beforehand.
 */
#include "utilities/springs/Springs.h"

#include "engine/physics/Rigidbody.h"

namespace vessen::inline utilities {

void SpringVector3::StepAsRigidbodyPosition(float dt, Rigidbody& body) {
    CurrentVelocity = body.Velocity();
    CurrentValue = body.Position();
    Step(dt, true);
    body.SetVelocity(CurrentVelocity);
}

void SpringQuaternion::Step(float dt) {
    // A quaternion and its negative are the same rotation; matching the signs makes the error the
    // shorter way round.
    const AxisAngle error = ToAxisAngle(TargetValue * Inverse(CurrentValue * Sign(Dot(TargetValue, CurrentValue))));
    CurrentVelocity +=
        (SpringConstantK * error.Axis * (error.Degrees * DegToRad) - SpringConstantDamping * CurrentVelocity) * dt;
    // Moves by the velocity just updated: from rest, 90° off with K = 10, a step of 0.02 s gives
    // 0.314 rad/s and a turn of 0.36°.
    CurrentValue = Normalized(AngleAxis(Length(CurrentVelocity) * dt * RadToDeg, CurrentVelocity) * CurrentValue);
}

void SpringQuaternion::StepAsRigidbodyRotation(float dt, Rigidbody& body) {
    CurrentVelocity = body.AngularVelocity();
    CurrentValue = body.Rotation();
    Step(dt);
    body.SetAngularVelocity(CurrentVelocity);
}

}
