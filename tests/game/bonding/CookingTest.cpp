/*
 * Bonds fruit with a toothpick and follows what becomes of the bond when a fruit is destroyed,
 * marked for destruction or cooked. OpenKitchen has to run first in a test, as it fills in the
 * toothpick and both fruit; Stick then hands a fruit's collider straight to the toothpick, so no
 * real collision is needed.
 */
#include "game/bonding/BonderToothpick.h"
#include "game/bonding/CombinedObject.h"
#include "game/bonding/TransmutationStation.h"
#include "game/economy/EconomyTest.h"
#include "game/economy/Resource.h"
#include "kappel/controls/KVRLever.h"

namespace vessen::inline tests {
namespace {

class CookingTest : public EconomyTest {
protected:
    /// Over the cooker's bowl.
    void OpenKitchen() {
        Open(R"({"template": "Assets/Game/Cooking/Cooker"},
                {"template": "Assets/Game/Cooking/Toothpick", "position": [0, 1, 0], "components": {"Rigidbody": {"UseGravity": false}}},
                {"name": "A", "template": "Assets/Game/Resources/PluckPlantFruit", "position": [-3, 1, 0]},
                {"name": "B", "template": "Assets/Game/Resources/PluckPlantFruit", "position": [3, 1, 0]})");
        toothpick = FindObjectOfType<BonderToothpick>();
        a = Find<Resource>("Room/A");
        b = Find<Resource>("Room/B");
    }
    void Stick(Ref<Resource> fruit) { toothpick->AttachNearestEnd(*fruit->GetComponent<Collider>()); }

    Ref<BonderToothpick> toothpick;
    Ref<Resource> a, b;
};

TEST_F(CookingTest, AFruitThatBurstsWhenPrickedLeavesTheSocketFree) {
    OpenKitchen();
    // The fruit goes away in the middle of being attached, while the toothpick is still dealing
    // with it.
    a->OnBeginBond.Subscribe(toothpick, [this] { Destroy(a->GetGameObject()); });
    Stick(a);
    EXPECT_FALSE(toothpick->GetComponentInParent<CombinedObject>());
    toothpick->CollideWithEnd(*b->GetComponent<Collider>(), BonderToothpick::End::Left);
    EXPECT_TRUE(b->GetComponentInParent<CombinedObject>());
}

TEST_F(CookingTest, ADoomedFruitBreaksItsBond) {
    OpenKitchen();
    Stick(a);
    Stick(b);
    // A bonded fruit has no Rigidbody of its own, so its return below shows that b was let go.
    EXPECT_FALSE(b->GetComponent<Rigidbody>());
    a->OnMarkForDestroy.Emit();
    Step();
    EXPECT_FALSE(toothpick);
    EXPECT_TRUE(b->GetComponent<Rigidbody>());
}

TEST_F(CookingTest, TheLidReopensThoughAnOutputWasDestroyed) {
    OpenKitchen();
    Stick(a);
    Stick(b);
    const Ref<TransmutationStation> cooker = FindObjectOfType<TransmutationStation>();
    // The bonded pair has to sink from about y = 1 towards the bowl before the lever is pulled.
    StepUntil([&] { return a->GetTransform().Position().y < 0.7f; });
    cooker->Lever->OnEngage.Emit();
    StepUntil([&] { return !a; });
    EXPECT_NEAR(cooker->Lid->LocalPosition().y, cooker->LidClosedHeight, 0.01f);
    Destroy(FindObjectOfType<Resource>()->GetGameObject());
    StepUntil([&] { return cooker->Lid->LocalPosition().y > 1.5f; });
}

}
}
