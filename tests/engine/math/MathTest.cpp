/*
 * Pins down the conventions of the math functions that other code depends on: results for input
 * without a direction, handedness, the range of angles, rounding and curve evaluation. These are
 * plain tests that need no engine.
 */
#include "engine/math/Math.h"

#include <gtest/gtest.h>

namespace vessen::inline tests {

TEST(Math, DegenerateInputGivesUsableResults) {
    const Quaternion zero = QuaternionXyzw(0, 0, 0, 0);
    EXPECT_EQ(Normalized(Vector3()), Vector3());
    for (const Quaternion& q : {Normalized(zero), Inverse(zero), Slerp(zero, zero, 0.5f), LookRotation({}),
                                AngleAxis(30, {}), FromToRotation({}, Axis::Up)})
        EXPECT_EQ(q, IdentityRotation);
    EXPECT_EQ(ToAxisAngle(IdentityRotation).Axis, Axis::Right);
    EXPECT_EQ(ToAxisAngle(zero).Degrees, 0.0f);
    // Up and down are parallel to the usual up vector, and back is a half turn; all three need
    // special care in building a rotation.
    for (const Vector3& direction : {Axis::Up, Axis::Down, Axis::Back})
        EXPECT_LT(Distance(LookRotation(direction) * Axis::Forward, direction), 1e-5f);
}

TEST(Math, RotationsAreLeftHandedAndEulerAnglesComeBack) {
    EXPECT_LT(Distance(Euler(0, 90, 0) * Axis::Forward, Axis::Right), 1e-5f);
    EXPECT_LT(Distance(Euler(90, 0, 0) * Axis::Forward, Axis::Down), 1e-5f);
    EXPECT_NEAR(SignedAngle(Axis::Forward, Axis::Right, Axis::Up), 90.0f, 1e-4f);
    // Angles come back between 0 and 360, so 300 doesn't return as -60. At a pitch of 90 yaw and
    // roll turn about the same axis, and the whole turn is reported as yaw.
    for (const Vector3& angles : {Vector3(10, 200, 30), Vector3(300, 5, 350), Vector3(90, 40, 0)})
        EXPECT_LT(Distance(EulerAngles(Euler(angles)), angles), 0.01f);
}

TEST(Math, HalvesRoundToEven) {
    EXPECT_EQ(RoundToInt(0.5), 0);
    EXPECT_EQ(RoundToInt(1.5), 2);
    EXPECT_EQ(RoundToInt(-2.5), -2);
}

TEST(Math, CurvesFollowTheirKeysAndHoldBeyondThem) {
    // The keys are given out of order on purpose. Sorted, they rise from 0 to 4 and fall back, so
    // time 0.25 gives 1 and time 1.5 gives 2.
    const Curve line = Curve::Linear({{2, 0}, {0, 0}, {1, 4}});
    for (const auto& [time, value] : {std::pair{-1.0f, 0.0f}, {0.25f, 1.0f}, {1.5f, 2.0f}, {9.0f, 0.0f}})
        EXPECT_FLOAT_EQ(line.Evaluate(time), value);
    EXPECT_FLOAT_EQ(Curve::EaseInOut(0, 0, 1, 1).Evaluate(0.25f), SmoothStep(0.25f));
}

}
