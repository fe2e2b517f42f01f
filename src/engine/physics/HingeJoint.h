#pragma once

#include "engine/physics/Joint.h"

namespace vessen::inline engine {

struct JointLimits {
    float Min = 0.0f;         ///< degrees
    float Max = 0.0f;         ///< degrees
    float Bounciness = 0.0f;  ///< the share of the speed that comes back from a limit

    static void Describe(TypeInfo<JointLimits>& type);
    bool operator==(const JointLimits&) const = default;
};

struct JointMotor {
    float TargetVelocity = 0.0f;  ///< degrees/s
    float Force = 0.0f;           ///< N m, at most
    bool FreeSpin = false;        ///< it drives but never brakes

    static void Describe(TypeInfo<JointMotor>& type);
    bool operator==(const JointMotor&) const = default;
};

struct JointSpring {
    float Spring = 0.0f;          ///< N m/rad
    float Damper = 0.0f;          ///< N m s/rad
    float TargetPosition = 0.0f;  ///< degrees

    static void Describe(TypeInfo<JointSpring>& type);
    bool operator==(const JointSpring&) const = default;
};

/// Lets its body turn about one axis through the anchor.
class HingeJoint final : public Joint {
public:
    static void Describe(TypeInfo<HingeJoint>& type);

    /// In the object's own space.
    const Vector3& Axis() const { return axis; }
    void SetAxis(const Vector3& value) { Change(axis, value); }
    /// Degrees from the start pose, signed as AngleAxis is: within half a turn of 0, or of the middle of the limits.
    float Angle() const;
    /// Degrees/s.
    float Velocity() const;

    bool UseLimits() const { return useLimits; }
    void SetUseLimits(bool value) { Change(useLimits, value); }
    const JointLimits& Limits() const { return limits; }
    void SetLimits(const JointLimits& value) { Change(limits, value); }
    bool UseMotor() const { return useMotor; }
    void SetUseMotor(bool value) { Change(useMotor, value); }
    const JointMotor& Motor() const { return motor; }
    void SetMotor(const JointMotor& value) { Change(motor, value); }
    bool UseSpring() const { return useSpring; }
    void SetUseSpring(bool value) { Change(useSpring, value); }
    const JointSpring& Spring() const { return spring; }
    void SetSpring(const JointSpring& value) { Change(spring, value); }

    void AddRows(simulation::JointRows& rows) const override;

private:
    float AngleBetween(const Quaternion& own, const Quaternion& connected) const;

    Vector3 axis{1.0f, 0.0f, 0.0f};
    bool useLimits = false;
    bool useMotor = false;
    bool useSpring = false;
    JointLimits limits;
    JointMotor motor;
    JointSpring spring;
};

}
