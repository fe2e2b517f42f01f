/*
 * Holds two bodies together so that one can only turn about an axis of the other. AddRows hands
 * the solver five locks, two against tilting and three against drifting apart, and then optional
 * rows for spring, motor and limits on the one turn left free. All of these measure the angle
 * through AngleBetween, relative to the start rotation. Settings and public results are in
 * degrees, the rows in radians.
 */
#include "engine/physics/HingeJoint.h"

#include "engine/physics/simulation/JointRows.h"

namespace vessen::inline engine {
namespace {

constexpr float LeastBounceSpeed = 0.5f;  ///< rad/s
constexpr float LimitRecovery = 0.4f;     ///< the share of an overshoot that one step undoes

/// The least speed away from a limit that lies so many radians off.
float SpeedFromLimit(float room, float speed, float bounciness, float seconds) {
    // Bounces only when closing fast enough to cross the limit within this step: at -3 rad/s with
    // bounciness 0.5 it returns 1.5.
    if (bounciness > 0.0f && speed < -LeastBounceSpeed && room + speed * seconds < 0.0f)
        return -speed * bounciness;
    // Inside the limit the result is negative, so the joint may close just fast enough to arrive:
    // 0.1 rad in 0.02 s allows 5 rad/s. Past it by 0.1, it must return at 2 rad/s.
    return -room * (room < 0.0f ? LimitRecovery : 1.0f) / seconds;
}

}

VESSEN_REGISTER(HingeJoint);

void JointLimits::Describe(TypeInfo<JointLimits>& type) {
    type.Field("Min", &JointLimits::Min).Field("Max", &JointLimits::Max).Field("Bounciness", &JointLimits::Bounciness);
}

void JointMotor::Describe(TypeInfo<JointMotor>& type) {
    type.Field("TargetVelocity", &JointMotor::TargetVelocity)
        .Field("Force", &JointMotor::Force)
        .Field("FreeSpin", &JointMotor::FreeSpin);
}

void JointSpring::Describe(TypeInfo<JointSpring>& type) {
    type.Field("Spring", &JointSpring::Spring)
        .Field("Damper", &JointSpring::Damper)
        .Field("TargetPosition", &JointSpring::TargetPosition);
}

void HingeJoint::Describe(TypeInfo<HingeJoint>& type) {
    type.Extends<Joint>()
        .Field("Axis", &HingeJoint::axis)
        .Field("UseLimits", &HingeJoint::useLimits)
        .Field("Limits", &HingeJoint::limits)
        .Field("UseMotor", &HingeJoint::useMotor)
        .Field("Motor", &HingeJoint::motor)
        .Field("UseSpring", &HingeJoint::useSpring)
        .Field("Spring", &HingeJoint::spring);
}

float HingeJoint::AngleBetween(const Quaternion& own, const Quaternion& connected) const {
    // What is left of the own rotation once the start pose is taken out; it is the identity at
    // angle 0.
    const Quaternion turn = glm::conjugate(StartRotation(connected)) * own;
    const float degrees = 2.0f * RadToDeg * std::atan2(Dot({turn.x, turn.y, turn.z}, Normalized(axis)), turn.w);
    const float middle = useLimits ? (limits.Min + limits.Max) * 0.5f : 0.0f;
    // Picks the full turn nearest the middle of the limits, so a range beyond 180 degrees works:
    // with limits 0 and 270, -100 becomes 260.
    return degrees - 360.0f * Round((degrees - middle) / 360.0f);
}

float HingeJoint::Angle() const {
    return HasWoken() ? AngleBetween(GetTransform().Rotation(), ConnectedRotation()) : 0.0f;
}

float HingeJoint::Velocity() const {
    // A missing body counts as standing still.
    const auto spin = [](const Ref<Rigidbody>& body) { return body ? body->AngularVelocity() : Vector3(); };
    return RadToDeg * Dot(spin(GetBody()) - spin(ConnectedBody()), GetTransform().TransformDirection(Normalized(axis)));
}

void HingeJoint::AddRows(simulation::JointRows& rows) const {
    const auto [own, connected] = WorldAnchors(rows);
    const Vector3 held = StartRotation(rows.Connected.Pose.Rotation) * Normalized(axis);
    // Zero while both axes agree; otherwise its direction is the one to turn about and its length
    // the sine of the error.
    const Vector3 tilt = Cross(held, rows.Own.Pose.Rotation * Normalized(axis));
    const Vector3 across = Perpendicular(held);
    for (const Vector3& direction : {across, Cross(held, across)})
        rows.Lock(rows.About(direction), Dot(tilt, direction));
    for (const Vector3& direction : {engine::Axis::Right, engine::Axis::Up, engine::Axis::Forward})
        rows.Lock(rows.Along(direction, own, connected), Dot(own - connected, direction));

    const simulation::JointRows::Row turn = rows.About(held);
    const float angle = AngleBetween(rows.Own.Pose.Rotation, rows.Connected.Pose.Rotation);
    if (useSpring)
        rows.Spring(turn, (angle - spring.TargetPosition) * DegToRad, spring.Spring, spring.Damper);
    if (useMotor) {
        // The force limit becomes an impulse for the step: 10 over 0.02 s gives 0.2.
        const float most = motor.Force * rows.Seconds;
        // With FreeSpin the motor pushes only towards its target's sign, so it does not brake a
        // hinge that already turns faster.
        rows.Drive(turn, motor.TargetVelocity * DegToRad, motor.FreeSpin && motor.TargetVelocity >= 0.0f ? 0.0f : -most,
                   motor.FreeSpin && motor.TargetVelocity <= 0.0f ? 0.0f : most);
    }
    if (useLimits) {
        const float speed = rows.Speed(turn);
        const float above = (angle - limits.Min) * DegToRad, below = (limits.Max - angle) * DegToRad;
        rows.Drive(turn, SpeedFromLimit(above, speed, limits.Bounciness, rows.Seconds), 0.0f, Infinity);
        // The upper limit mirrors the lower: speeds change sign, and the impulse may only push
        // down.
        rows.Drive(turn, -SpeedFromLimit(below, -speed, limits.Bounciness, rows.Seconds), -Infinity, 0.0f);
    }
}

}
