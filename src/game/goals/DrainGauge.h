#pragma once

#include "game/economy/OutputTracker.h"

namespace vessen::inline engine {
class HingeJoint;
}

namespace vessen::inline game {

/// A column that fills with the deliveries of the last while, whatever their size, and drains as they age.
class DrainGauge final : public Component {
public:
    /// It is two units tall at a scale of 1, and is stretched between the two marks.
    Ref<Transform> FillTransform, MinFillTransform, MaxFillTransform;
    float FillAmount = 0.0f;  ///< 0 to 1
    /// The goal: one delivery in so many measures, kept up for so many deliveries.
    float GoalMeasuresPerFill = 2.0f, GoalFillsPerWindow = 6.0f;
    float FillSmoothingSpeed = 1.0f;  ///< 1/s
    Ref<OutputTracker> OutputTracking;
    /// Once; the gauge then drains for good.
    Event<> OnGoalMet;

    static void Describe(TypeInfo<DrainGauge>& type);

    bool GoalMet() const { return goalMet; }

private:
    void Awake() override;
    void FixedUpdate() override;
    void MoveSurface() const;

    std::vector<double> timesFed;  ///< s
    bool goalMet = false;
};

/// Springs a hinged flap open when it is enabled.
class ReleaseHingeOnEnable final : public Component {
public:
    Ref<HingeJoint> Hinge;
    float MaxAngleOpen = 90.0f;        ///< degrees
    float SpringCoefficient = 100.0f;  ///< N m/rad
    float Bounciness = 0.25f;

    static void Describe(TypeInfo<ReleaseHingeOnEnable>& type);

private:
    void OnEnable() override;
};

}
