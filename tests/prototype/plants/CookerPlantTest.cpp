/*
 * Follows a cooker plant from fruit dropped in its pot to the dish it tosses out. The plant goes
 * from Ready to Cooking once something is in the pot and the lid is shut, then through Launching
 * back to Ready. The fixture records each dish as it is announced, and the helpers drop fruit,
 * shut the lid and wait for a whole round. Since the toss leaves the lid open, it has to be shut
 * before the next round can start.
 */
#include "prototype/plants/CookerPlant.h"

#include "engine/physics/HingeJoint.h"
#include "game/economy/Resource.h"
#include "kappel/grabbables/KVRInteractableItem.h"
#include "support/ProfileTest.h"

namespace vessen::inline tests {
namespace {

using enum ResourceFlavor;

/// A cooker plant at the origin, which makes a tart of two pluck fruit, and weightless fruit to drop into its pot.
class CookerPlantTest : public ProfileTest {
protected:
    CookerPlantTest() {
        LoadObjects(R"({"name": "Cooker", "template": "Assets/Prototype/Plants/Grown/CookerPlant"})", "Cooker");
        cooker = Find<CookerPlant>("Cooker");
        cooker->OnCreateResult.Subscribe(cooker, [this](Ref<Resource> dish) { dishes.push_back(dish); });
        Step();
    }

    // The counter is static, so each load gets a name of its own, even across tests. Without
    // gravity the fruit stays at the height where it is put, inside the pot's reach.
    void Drop(ResourceFlavor kind) {
        static int count = 0;
        LoadObjects(fmt::format(R"({{"template": "Assets/Game/Resources/{}", "position": [0, 0.41, 0],
                                     "components": {{"Rigidbody": {{"UseGravity": false}}}}}})",
                                EnumName(kind)),
                    fmt::format("Fruit{}", ++count));
        // The pot takes it in one step, and acts on it in the next.
        Step(2);
    }

    /// The toss leaves the lid flung open.
    void ShutLid() {
        // Both are needed: a lid that was only turned back would keep its swing and open again.
        cooker->LidBody->GetTransform().SetLocalRotation({});
        cooker->LidBody->SetAngularVelocity({});
        Step();
    }

    /// Steps until it is ready again, and answers the dishes that it tossed.
    std::vector<ResourceFlavor> CookAll() {
        // The pot may still be Ready here, as when the lid has only just been shut. Without this
        // first wait, the second could end at once with no dish made.
        StepUntil([this] { return cooker->CurrentState() == CookerPlant::State::Cooking; }, 10);
        StepUntil([this] { return cooker->CurrentState() == CookerPlant::State::Ready; }, 800);
        std::vector<ResourceFlavor> kinds;
        // Covers all dishes since the list was last cleared, not only those of this round.
        for (const Ref<Resource>& dish : dishes)
            kinds.push_back(dish->Flavor);
        return kinds;
    }

    Ref<CookerPlant> cooker;
    std::vector<Ref<Resource>> dishes;
};

TEST_F(CookerPlantTest, ItCooksTheRecipeFromEnoughOfItsIngredientsAndMushFromAnythingElse) {
    struct Case {
        std::vector<ResourceFlavor> Dropped;
        ResourceFlavor Dish;
    };
    // Cooking starts with the first fruit, so the later ones are added while it runs and still
    // count. A third pluck fruit gives no second dish and is used up too, as the pot is empty
    // afterwards.
    for (const auto& [dropped, dish] :
         {Case{{PluckPlantFruit, PluckPlantFruit}, CookedPluckPlantFruit},
          Case{{PluckPlantFruit, PluckPlantFruit, PluckPlantFruit}, CookedPluckPlantFruit},
          Case{{PluckPlantFruit}, Mush}, Case{{CutPlantFruit}, Mush}}) {
        dishes.clear();
        for (const ResourceFlavor kind : dropped)
            Drop(kind);
        EXPECT_EQ(CookAll(), std::vector{dish}) << dropped.size() << " of " << EnumName(dropped.front());
        EXPECT_EQ(cooker->InsidePot().TotalCount(), 0.0f);
        EXPECT_LT(cooker->LidHinge->Angle(), -90.0f) << "flung open";
        // Removed so that no dish of this round lies about during the next.
        for (const Ref<Resource>& each : dishes)
            Destroy(each->GetGameObject());
        ShutLid();
    }
}

TEST_F(CookerPlantTest, ItCooksForFourSecondsWithTheLidLocked) {
    Drop(PluckPlantFruit);
    EXPECT_EQ(cooker->CurrentState(), CookerPlant::State::Cooking);
    EXPECT_FALSE(cooker->Handle->CanBeGrabbed);
    Drop(PluckPlantFruit);
    const int steps = StepUntil([this] { return cooker->CurrentState() == CookerPlant::State::Launching; });
    // 72 steps make a second, so four seconds are 288. Two of them may already have gone into the
    // second drop, which the tolerance allows for.
    EXPECT_NEAR(steps, 4 * 72, 2);
    StepUntil([this] { return cooker->CurrentState() == CookerPlant::State::Ready; });
    EXPECT_TRUE(cooker->Handle->CanBeGrabbed);
    ASSERT_EQ(dishes.size(), 1u);
    EXPECT_EQ(dishes.front()->Flavor, CookedPluckPlantFruit) << "what came while it cooked counts";
}

TEST_F(CookerPlantTest, AnOpenLidWaitsAndTheTossedDishIsNotCookedAgain) {
    const Ref<Rigidbody> lid = cooker->LidBody;
    // Kinematic, the lid stays where it is turned: 60 degrees open, about an axis 0.2 m behind its
    // own origin. Angles grow more negative as it opens.
    lid->SetKinematic(true);
    lid->GetTransform().RotateAround(lid->GetTransform().TransformPoint({0.0f, 0.0f, -0.2f}),
                                     lid->GetTransform().Right(), -60.0f);
    Drop(PluckPlantFruit);
    Step(10);
    EXPECT_LT(cooker->LidHinge->Angle(), CookerPlant::LidClosedAngle);
    EXPECT_EQ(cooker->CurrentState(), CookerPlant::State::Ready);
    // The fruit is taken into the pot even while the open lid keeps it from cooking.
    EXPECT_EQ(cooker->InsidePot()[PluckPlantFruit], 1.0f);

    lid->SetKinematic(false);
    ShutLid();
    EXPECT_EQ(CookAll(), std::vector{Mush});
    const Ref<Rigidbody> dish = dishes.front()->GetComponent<Rigidbody>();
    // Put back in the pot's trigger at rest, the dish stays there for five steps, more than the
    // two in which a fruit would be taken and cooked.
    dish->SetPosition(cooker->InsideTrigger->GetTransform().Position());
    dish->SetVelocity({});
    Step(5);
    EXPECT_TRUE(dish) << "the dish that falls back is left alone";
    EXPECT_EQ(cooker->InsidePot().TotalCount(), 0.0f);
}

}
}
