#include "script/Slinging.h"

#include "engine/physics/Physics.h"
#include "engine/system/Time.h"

namespace vessen::inline script {
namespace {

/// How far back along the release curve the pouch's last four places lie when the drop leaves, as the plant steps it.
float ReleaseFactor(const WaterPlant& plant) {
    const float step = Time::FixedDeltaTime();
    const auto curveAt = [&](int steps) {
        return plant.SlingReleaseCurve.Evaluate(static_cast<float>(steps) * step * plant.SlingReleaseSpeedScale);
    };
    int leaves = 1;
    while (static_cast<float>(leaves) * step * plant.SlingReleaseSpeedScale <= plant.SlingReleaseDetachTime)
        ++leaves;
    return (curveAt(leaves - 1) - curveAt(leaves - 4)) / (4.0f * step);
}

}

Vector3 SlingVelocity(Ref<WaterPlant> plant, const Vector3& pull) {
    return pull * ReleaseFactor(*plant);
}

Routine Sling(Hand& hand, Ref<WaterPlant> plant, Spot target, float flightSeconds) {
    const Vector3 from = plant->FruitPosition->Position();
    const Vector3 velocity = (target.Now() - from) / flightSeconds - 0.5f * Physics::Gravity() * flightSeconds;
    const Vector3 pull = velocity / ReleaseFactor(*plant);
    Expect(Length(pull) < plant->SlingMaximumDisplacement,
           fmt::format("a pull of {:.2f} m to be within the band's reach", Length(pull)));

    co_await hand.Grab(plant->SlingHold);
    const Vector3 grip = hand.Position();
    co_await hand.Reach(grip + pull * 0.6f, 0.4f);
    co_await hand.Reach(grip + pull, 0.3f);
    // The pouch trails the hand a little.
    co_await Wait(0.3f);
    co_await hand.Release();
}

}
