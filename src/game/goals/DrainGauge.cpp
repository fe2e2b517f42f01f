/*
 * Turns a tracker's delivery events into a gauge level and moves a column to show it. The
 * tracker's events add timestamps, and each fixed step drops the old ones, eases FillAmount toward
 * the share still in the window, and then redraws. Once the level has come near the top, the goal
 * is latched and the target stays at zero. A separate component here drives a hinge open by limit
 * and spring.
 */
#include "game/goals/DrainGauge.h"

#include "core/clock/LoopingManager.h"
#include "engine/physics/HingeJoint.h"

namespace vessen::inline game {

VESSEN_REGISTER(DrainGauge);
VESSEN_REGISTER(ReleaseHingeOnEnable);

void DrainGauge::Describe(TypeInfo<DrainGauge>& type) {
    type.Field("FillTransform", &DrainGauge::FillTransform)
        .Field("MinFillTransform", &DrainGauge::MinFillTransform)
        .Field("MaxFillTransform", &DrainGauge::MaxFillTransform)
        .Field("FillAmount", &DrainGauge::FillAmount)
        .Field("GoalMeasuresPerFill", &DrainGauge::GoalMeasuresPerFill)
        .Field("FillSmoothingSpeed", &DrainGauge::FillSmoothingSpeed)
        .Field("GoalFillsPerWindow", &DrainGauge::GoalFillsPerWindow)
        .Field("OutputTracking", &DrainGauge::OutputTracking)
        .Field("OnGoalMet", &DrainGauge::OnGoalMet);
}

void DrainGauge::Awake() {
    OutputTracking->ResourceGeneration.Subscribe(this, [this] { timesFed.push_back(Time::Now()); });
}

void DrainGauge::FixedUpdate() {
    constexpr float NearlyFull = 0.95f;
    // With the defaults the window is 2 * 6 = 12 measures long.
    const double oldest = Time::Now() - GoalMeasuresPerFill * LoopingManager::MeasureLengthSeconds * GoalFillsPerWindow;
    std::erase_if(timesFed, [oldest](double time) { return time < oldest; });

    // Three deliveries of six aim for 0.5, nine for 1.5; Clamp01 below keeps the level itself
    // within 0 to 1.
    const float target = goalMet ? 0.0f : static_cast<float>(timesFed.size()) / GoalFillsPerWindow;
    FillAmount = Clamp01(Lerp(FillAmount, target, Time::FixedDeltaTime() * FillSmoothingSpeed));
    // Easing only creeps up on a target of 1, hence the lower threshold. The exchange runs only
    // once that is reached, and lets the event through a single time.
    if (FillAmount >= NearlyFull && !std::exchange(goalMet, true))
        OnGoalMet.Emit();
    MoveSurface();
}

void DrainGauge::MoveSurface() const {
    const Transform& space = *FillTransform->Parent();
    const Vector3 empty = space.InverseTransformPoint(MinFillTransform->Position()),
                  full = space.InverseTransformPoint(MaxFillTransform->Position());
    // Half the level serves as both centre and scale, because the column is two units tall. With
    // marks at y 0 and 4 and a level of 0.5, half is 0.25: centre at 1, scale 1, so it spans 0 to
    // 2. The floor of 0.05 keeps the scale from reaching zero.
    const float half = Clamp(FillAmount, 0.05f, 1.0f) * 0.5f;
    const Vector3 scale = FillTransform->LocalScale();
    FillTransform->SetLocalPosition(Lerp(empty, full, half));
    FillTransform->SetLocalScale({scale.x, half * (full.y - empty.y), scale.z});
}

void ReleaseHingeOnEnable::Describe(TypeInfo<ReleaseHingeOnEnable>& type) {
    type.Field("Hinge", &ReleaseHingeOnEnable::Hinge)
        .Field("MaxAngleOpen", &ReleaseHingeOnEnable::MaxAngleOpen)
        .Field("SpringCoefficient", &ReleaseHingeOnEnable::SpringCoefficient)
        .Field("Bounciness", &ReleaseHingeOnEnable::Bounciness);
}

void ReleaseHingeOnEnable::OnEnable() {
    Hinge->SetLimits({0.0f, MaxAngleOpen, Bounciness});
    // The spring aims at the same angle where the limit stops the flap.
    Hinge->SetSpring({SpringCoefficient, 0.1f, MaxAngleOpen});
    Hinge->SetUseSpring(true);
}

}
