/*
 * Checks the cycle of a bush that grows a fruit, offers it on an attach point and starts again
 * once it has been taken. Planting loads the bush with the templates it may offer and, if asked,
 * makes it hold back its fruit until cut. Picking waits for the fruit, detaches and destroys it,
 * then steps once so that the bush can react; repeated picks therefore walk through the growth
 * cycles.
 */
#include "prototype/plants/PlantSpawner.h"

#include "game/economy/Resource.h"
#include "kappel/controls/Snapping.h"
#include "support/ProfileTest.h"

namespace vessen::inline tests {
namespace {

using enum ResourceFlavor;

/// A berry bush that ripens in a quarter of a measure, 36 steps.
class PlantSpawnerTest : public ProfileTest {
protected:
    void Plant(std::string_view fruit, bool waitForCut = false) {
        // Gives the plain fruit the snapping component that the attach point works with, so that
        // the bush has a second kind to offer.
        WriteAsset("Assets/Test/SnappablePluck.template",
                   R"({"template": "Assets/Game/Resources/PluckPlantFruit", "components": {"KVRSnappable": {}}})");
        LoadObjects(
            fmt::format(R"({{"template": "Assets/Core/Profile", "overrides": {{"ProfileInstanceManagers": null}}}},
            {{"name": "Bush", "template": "Assets/Prototype/Plants/Grown/TonberryBush",
              "components": {{"PlantSpawner": {{"FruitsToSpawn": [{}], "TimeToGrowMeasures": 0.25, "WaitForCut": {}}}}}}})",
                        fruit, waitForCut),
            "Bush");
        bush = Find<PlantSpawner>("Bush");
    }

    /// Waits for the fruit on the spot and takes it off.
    ResourceFlavor Pick() {
        // 100 steps leave ample room for the 36 that a fruit takes to ripen.
        StepUntil([this] { return bush->FruitAttach->IsAttached(); }, 100);
        const Ref<KVRInteractableItem> fruit = bush->FruitAttach->AttachedItem;
        bush->FruitAttach->Detach();
        const ResourceFlavor kind = fruit->GetComponent<Resource>()->Flavor;
        Destroy(fruit->GetGameObject());
        Step();
        return kind;
    }

    Ref<PlantSpawner> bush;
};

TEST_F(PlantSpawnerTest, ItRipensOverItsMeasuresAndGrowsAgainOnceThePickIsTaken) {
    Plant(R"("Assets/Prototype/Plants/SnappableTonberry")");
    Step();
    EXPECT_TRUE(bush->IsGrowing());
    EXPECT_FALSE(bush->Stalk->IsActiveSelf());
    const int steps = StepUntil([this] { return bush->FruitAttach->IsAttached(); }, 100);
    EXPECT_NEAR(steps, 36, 2);
    EXPECT_TRUE(bush->Stalk->IsActiveSelf());
    EXPECT_EQ(Pick(), TonberryFruit);
    EXPECT_TRUE(bush->IsGrowing());
    EXPECT_NEAR(bush->Growth(), 0.0f, 0.05f);
    EXPECT_EQ(Pick(), TonberryFruit) << "one template is always offered";
}

TEST_F(PlantSpawnerTest, SeveralTemplatesComeThreeTimesInEachDeck) {
    Plant(R"("Assets/Prototype/Plants/SnappableTonberry", "Assets/Test/SnappablePluck")");
    int tonberries = 0;
    // Two templates, three times each, make a deck of six. Six picks use up exactly one deck, so
    // the count is 3 in whatever order they come.
    for (int pick = 0; pick < 6; ++pick)
        tonberries += Pick() == TonberryFruit ? 1 : 0;
    EXPECT_EQ(tonberries, 3);
}

TEST_F(PlantSpawnerTest, OneThatWaitsForACutOffersNothingUntilCutAndRegrowsOnlyOnceItIsTaken) {
    Plant(R"("Assets/Prototype/Plants/SnappableTonberry")", true);
    // More than twice the ripening time, so the fruit is ripe and only the cut is lacking.
    Step(80);
    EXPECT_FALSE(bush->IsGrowing());
    EXPECT_FALSE(bush->FruitAttach->IsAttached());
    bush->Cut();
    Step();
    EXPECT_TRUE(bush->FruitAttach->IsAttached());
    Step(80);
    EXPECT_FALSE(bush->IsGrowing()) << "the cut fruit waits to be taken";
    EXPECT_EQ(Pick(), TonberryFruit);
    EXPECT_TRUE(bush->IsGrowing());
}

}
}
