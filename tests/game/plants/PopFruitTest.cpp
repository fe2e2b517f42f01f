/*
 * Holds a pop fruit for measured times and checks how it heats, cools and bursts. Hold() grips it,
 * steps and lets go again, while plain steps in between let it cool. Gravity is off, so the fruit
 * stays within the hand's reach between grips.
 */
#include "game/plants/PopFruit.h"

#include "support/RigTest.h"

namespace vessen::inline tests {
namespace {

/// A weightless pop fruit in the right hand's reach.
class PopFruitTest : public RigTest {
protected:
    PopFruitTest() {
        LoadObjects(
            R"({"name": "Fruit", "template": "Assets/Game/Resources/PopPlantFruit", "position": [0.2, 1.3, 0.35],
                        "components": {"Rigidbody": {"UseGravity": false}}})");
        Step();
        fruit = Find<PopFruit>("Fruit");
    }

    void Hold(float seconds) {
        Right().BeginInteraction(*fruit->GetComponent<KVRInteractableItem>());
        Step(StepsIn(seconds));
        Right().EndInteraction();
    }
    static int StepsIn(float seconds) { return static_cast<int>(std::lround(seconds * 72.0f)); }

    Ref<PopFruit> fruit;
};

TEST_F(PopFruitTest, ItHeatsAsTheSquareOfTheTimeHeldAndCoolsOutOfTheHand) {
    // Half of the three seconds to bursting gives a quarter of the heat: (1.5 / 3) squared is
    // 0.25.
    Hold(1.5f);
    EXPECT_NEAR(fruit->Heat(), 0.25f, 1e-4f);
    Hold(0.5f);
    // Two grips add up to 2 s held. Cooling takes off a second for each second out of the hand,
    // leaving 1 and then 0.
    Step(StepsIn(1.0f));
    EXPECT_NEAR(fruit->HoldTime(), 1.0f, 1e-4f);
    Step(StepsIn(1.0f));
    EXPECT_NEAR(fruit->HoldTime(), 0.0f, 1e-5f);
}

TEST_F(PopFruitTest, ItBurstsOnceHeldPastItsLimitAltogether) {
    Hold(2.0f);
    Step(StepsIn(1.0f));
    Right().BeginInteraction(*fruit->GetComponent<KVRInteractableItem>());
    // After 2 s held and 1 s of cooling, 72 steps remain on the count. Another 143 make 215, one
    // short of the 216 in three seconds; the two steps below go past it.
    Step(StepsIn(2.0f) - 1);
    EXPECT_TRUE(fruit) << "with a second of cooling behind it, 2 s more is just enough";
    Step(2);
    EXPECT_FALSE(fruit);
    // The burst also frees the hand, although EndInteraction() was not called.
    EXPECT_FALSE(Right().IsInteracting());
    EXPECT_TRUE(Find("Pop(Clone)"));
}

}
}
