/*
 * Feeds fruit to two bucket shops with the same price and output, one of them endless, and checks
 * that the endless one alone yields a seed pack and unlocks the achievement.
 */
#include "game/achievements/LocalAchievements.h"
#include "game/economy/ResourceHelpers.h"
#include "game/plants/PopFruit.h"
#include "game/plants/Seed.h"
#include "support/ProfileTest.h"

namespace vessen::inline tests {
namespace {

using PurchaseStationTest = ProfileTest;

// A shop that sells by the bucket gives its pack's achievement as one with a lever does, or the Sanctuary's pack of
// endless pop seeds could never earn its own.
TEST_F(PurchaseStationTest, AnEndlessPackBoughtByTheBucketUnlocksItsAchievement) {
    LoadObjects(R"({"template": "Assets/Core/Player/Player"}, {"template": "Assets/Game/Plants/Gardening"},
        {"name": "Game", "components": {"LoopingManager": {}, "GameConfiguration": {}}},
        {"name": "Plain", "template": "Assets/Game/Goals/BucketShop", "components": {"PurchaseStation": {
          "Input": {"Number": 2, "Flavor": "PopPlantFruit"}, "Output": {"Number": 1, "Flavor": "PopPlantSeed"}}}},
        {"name": "Endless", "template": "Assets/Game/Goals/BucketShop", "position": [3, 0, 0], "components": {"PurchaseStation": {
          "InfiniteSeedPack": true, "Input": {"Number": 2, "Flavor": "PopPlantFruit"}, "Output": {"Number": 1, "Flavor": "PopPlantSeed"}}}})");
    const auto unlocked = [] { return Service<LocalAchievements>().IsUnlocked("InfinitePopPlantSeeds"); };
    // The plain shop at x = 0 has to go first, while the achievement is still locked; after the
    // endless one at x = 3 has unlocked it, the plain shop's check would prove nothing.
    for (const float x : {0.0f, 3.0f}) {
        // Two fruit, because the price is 2.
        for (const float y : {1.1f, 1.4f})
            Instantiate(ResourceHelpers::GetPrefab(ResourceFlavor::PopPlantFruit), {.Position = Vector3(x, y, 0.0f)});
        // With no fruit left the shop has taken its payment; one more step lets the purchase show.
        StepUntil([] { return FindObjectsOfType<PopFruit>().empty(); });
        Step();
        EXPECT_EQ(unlocked(), x > 0.0f);
        EXPECT_EQ(FindObjectsOfType<SeedPack>().size(), x > 0.0f ? 1u : 0u);
    }
}

}
}
