#include "script/Slinging.h"

#include "engine/physics/Physics.h"
#include "engine/system/Time.h"

namespace vessen::inline script {
namespace {

struct Release {
    /// 1/s: the drop's velocity for each metre of pull.
    float Speed;
    /// The share of the pull that is left where the drop leaves.
    float Left;
};

/// What the plant makes of a pull, as it steps it.
Release ReleaseOf(const WaterPlant& plant) {
    const float step = Time::FixedDeltaTime();
    const auto curveAt = [&](int steps) {
        return plant.SlingReleaseCurve.Evaluate(static_cast<float>(steps) * step * plant.SlingReleaseSpeedScale);
    };
    int leaves = 1;
    while (static_cast<float>(leaves) * step * plant.SlingReleaseSpeedScale <= plant.SlingReleaseDetachTime)
        ++leaves;
    return {(curveAt(leaves - 1) - curveAt(leaves - 4)) / (4.0f * step), curveAt(leaves - 1)};
}

}

Vector3 SlingVelocity(Ref<WaterPlant> plant, const Vector3& pull) {
    return pull * ReleaseOf(*plant).Speed;
}

Routine Sling(Hand& hand, Ref<WaterPlant> plant, Spot target, float flightSeconds, std::function<bool()> letGoWhen) {
    // The drop leaves from a little beyond its rest, by a share of the pull that it is to be given.
    const Release release = ReleaseOf(*plant);
    const Vector3 rest = plant->FruitPosition->Position();
    Vector3 pull;
    for (int pass = 0; pass < 4; ++pass) {
        const Vector3 from = rest + pull * release.Left;
        pull = ((target.Now() - from) / flightSeconds - 0.5f * Physics::Gravity() * flightSeconds) / release.Speed;
    }
    Expect(Length(pull) < plant->SlingMaximumDisplacement,
           fmt::format("a pull of {:.2f} m to be within the band's reach", Length(pull)));

    co_await hand.Grab(plant->SlingHold);
    const Vector3 grip = hand.Position();
    co_await hand.Reach(grip + pull * 0.6f, 0.4f);
    co_await hand.Reach(grip + pull, 0.3f);
    // The pouch trails the hand a little.
    co_await Wait(0.3f);
    if (letGoWhen)
        co_await WaitUntil(std::move(letGoWhen), "the moment to let go of the pouch");
    co_await hand.Release();
}

}
