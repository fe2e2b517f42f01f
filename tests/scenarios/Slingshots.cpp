/*
 * Finds the slingshots and the bucket, works out where to stand between shots, and records a clone
 * slinging a drop once it is ripe.
 */
#include "scenarios/Slingshots.h"

#include "game/plants/PlanterSpot.h"
#include "script/Cloning.h"
#include "script/Gardening.h"
#include "script/Slinging.h"

namespace vessen::inline script {

Ref<WaterPlant> Slingshot(std::string_view side) {
    return PlantOn<WaterPlant>(Find<PlanterSpot>(fmt::format("Room/{}/Spot", side)));
}

Vector3 Mouth() {
    return Find("Room/Collector")->GetTransform().Position() + Vector3(0.0f, 1.0f, 0.0f);
}

Vector3 StandBehind(Ref<WaterPlant> plant) {
    const Vector3 stump = plant->GetTransform().Position();
    // Flattened, so that height plays no part: with the mouth at z = 3 and the stump at z = 1,
    // both at x = 0, the player stands at z = 0.25.
    const Vector3 back = Normalized(ProjectOnPlane(stump - Mouth(), Axis::Up));
    return Vector3(stump.x, 0.0f, stump.z) + back * 0.75f;
}

Routine ShootIntoTheBucket(Player& player, Ref<WaterPlant> plant) {
    co_await player.Teleport(StandBehind(plant));
    co_await player.LookAt(plant->SlingHold);
    co_await WaitUntil([=] { return plant->IsRipe(); }, "the drop to ripen");
    co_await Record(player, [](Player& player, Ref<WaterPlant> plant) -> Routine {
        co_await Sling(player.Right, plant, Mouth(), 0.75f);
        co_await player.Right.Rest();
    }(player, plant));
}

}
