/*
 * Flings drops from a slingshot plant in a stepped simulation and checks how the plant moves and
 * what becomes of the drops. The first fixture gives the plant a straight release curve; a test
 * puts the pouch off its rest, emits the end of the grab and counts steps. The second adds a
 * toothpick and a knife for a drop to meet. Hold a reference to a fruit from before its release,
 * because the plant then moves on to a successor.
 */
#include "game/plants/WaterPlant.h"

#include "game/bonding/BonderToothpick.h"
#include "game/bonding/CombinedObject.h"
#include "game/economy/Resource.h"
#include "game/plants/WaterFruit.h"
#include "support/ProfileTest.h"

namespace vessen::inline tests {
namespace {

/// A slingshot in the open whose pouch, once let go, springs home 0.03 m a step along a straight line.
class WaterPlantTest : public ProfileTest {
protected:
    static constexpr Vector3 Pull{0.6f, 0.0f, 0.0f};  ///< m, from the pouch's rest

    WaterPlantTest() {
        // The curve falls by 3.6 / 72 = 0.05 a step, so a pull of 0.6 m shrinks by 0.03 m a step
        // and is gone after 20. The detach time of 0.5 is reached after 10 steps. Changing these
        // numbers shifts the step counts and speeds that the tests expect.
        LoadObjects(R"({"name": "Game", "components": {"LoopingManager": {}}},
            {"name": "Plant", "template": "Assets/Game/Plants/Grown/WaterPlant", "components": {"WaterPlant": {
              "SlingReleaseCurve": [[0, 1], [1, 0]], "SlingReleaseSpeedScale": 3.6, "SlingReleaseDetachTime": 0.5,
              "SlingDetachDistance": 5}}})");
        plant = Find<WaterPlant>("Plant");
        Step();
    }

    Ref<WaterFruit> Hanging() const { return plant->Fruit()->GetComponent<WaterFruit>(); }
    Transform& Pouch() const { return plant->SlingHold->GetTransform(); }

    /// As a hand that held the pouch there and let go.
    void LetGoAt(const Vector3& offset) const {
        // The pouch has to be in place before the event, since the event itself carries no offset.
        Pouch().SetLocalPosition(plant->SlingHoldRestTransform->LocalPosition() + offset);
        plant->SlingHold->OnEndInteraction.Emit();
    }

    Ref<WaterPlant> plant;
};

TEST_F(WaterPlantTest, ARipeFruitLeavesAtThreeQuartersOfThePouchsSpeed) {
    StepUntil([&] { return plant->IsRipe(); });
    EXPECT_EQ(plant->GrowthFrames(), 173);
    const Ref<WaterFruit> fruit = Hanging();
    EXPECT_FALSE(fruit->Interactable->CanBeGrabbed || fruit->ExplodeOnGrab);

    LetGoAt(Pull);
    Step(10);
    EXPECT_EQ(plant->Fruit()->GetComponent<WaterFruit>(), fruit) << "it leaves after half the curve, in the 11th step";
    Step();
    ASSERT_NE(plant->Fruit()->GetComponent<WaterFruit>(), fruit);
    // Gravity has had one step.
    const Vector3 velocity = fruit->GetComponent<Rigidbody>()->Velocity();
    // Three steps of 0.03 m spread over four steps of 1/72 s make 1.62 m/s, three quarters of the
    // pouch's 2.16 m/s. The sign is negative because a pouch pulled towards +x flies home towards
    // -x.
    EXPECT_NEAR(velocity.x, -0.09f / (4.0f / 72.0f), 1e-3f);
    EXPECT_NEAR(velocity.z, 0.0f, 1e-5f);
    EXPECT_FALSE(fruit->GetTransform().Parent());
    EXPECT_TRUE(fruit->Interactable->CanBeGrabbed && fruit->ExplodeOnGrab && !fruit->Collider->IsTrigger());
    EXPECT_FALSE(plant->IsRipe());
}

TEST_F(WaterPlantTest, AnUnripeFruitIsLostWhenItWouldLeave) {
    Step(20);
    const Ref<WaterFruit> fruit = Hanging();
    LetGoAt(Pull);
    Step(10);
    EXPECT_TRUE(fruit);
    Step();
    EXPECT_FALSE(fruit);
    EXPECT_EQ(plant->GrowthFrames(), 0) << "its successor grows from the next step";
    Step(40);
    EXPECT_NEAR(Length(Pouch().LocalPosition() - plant->SlingHoldRestTransform->LocalPosition()), 0.0f, 1e-6f);
}

TEST_F(WaterPlantTest, TheShaftBendsTowardsThePullAndTheBandStretchesToIt) {
    LetGoAt({-0.4f, -0.3f, 0.0f});
    Step();
    EXPECT_NEAR(plant->TwistAngle(), 0.0f, 1e-4f) << "a release keeps the twist that the hand gave, none here";
    const Vector3 rest = plant->SlingHoldRestTransform->LocalPosition();
    // The expected angle runs from the rest position to the pouch, both seen from the local origin
    // and about the forward axis, scaled by the plant's own bend amount.
    EXPECT_NEAR(plant->BendAngle(), SignedAngle(rest, Pouch().LocalPosition(), Axis::Forward) * plant->ShaftBendAmount,
                1e-3f);
    EXPECT_LT(plant->SlingJointMarker->LocalPosition().x, -0.05f);
    const Vector3 band = Pouch().LocalPosition() - plant->SlingJointMarker->LocalPosition();
    EXPECT_NEAR(plant->StretchFactor(), (Length(band) - WaterPlant::RestLength) / WaterPlant::StretchLength, 1e-5f);
    EXPECT_GT(plant->StretchFactor(), 0.5f);
    Step(60);
    EXPECT_NEAR(plant->StretchFactor(), 0.0f, 1e-4f);
    EXPECT_NEAR(plant->BendAngle(), 0.0f, 1e-4f);
}

/// A toothpick that floats beside the plant, with a thrown drop and a knife to try on it.
class WaterFruitTest : public WaterPlantTest {
protected:
    WaterFruitTest() {
        LoadObjects(R"({"name": "Toothpick", "template": "Assets/Game/Cooking/Toothpick", "position": [3, 1, 0],
                        "components": {"Rigidbody": {"UseGravity": false}}},
                       {"name": "Knife", "template": "Assets/Game/Tools/Knife", "position": [-3, 1, 0],
                        "components": {"Rigidbody": {"UseGravity": false}}})",
                    "Tools");
        Step();
        toothpick = FindObjectOfType<BonderToothpick>();
    }

    /// The plant's ripe fruit, flung in the air.
    Ref<WaterFruit> Launched() {
        StepUntil([&] { return plant->IsRipe(); });
        // Taken before the release, as Hanging() gives the successor afterwards. The loss of its
        // parent is the sign that the drop has left.
        const Ref<WaterFruit> fruit = Hanging();
        LetGoAt(Pull);
        StepUntil([&] { return !fruit->GetTransform().Parent(); });
        fruit->GetComponent<Rigidbody>()->SetUseGravity(false);
        return fruit;
    }

    static void SendAt(Ref<Component> thing, const Vector3& target) {
        Rigidbody& body = *thing->GetComponentInParent<Rigidbody>();
        // From 0.4 m away at 2 m/s the body arrives in 0.2 s, about 14 steps, well inside the
        // limit of 60 that the callers set. Clearing the spin drops what an earlier flight left.
        body.GetTransform().SetPose(target + Vector3(0.0f, 0.0f, -0.4f), {});
        body.SetVelocity({0.0f, 0.0f, 2.0f});
        body.SetAngularVelocity({});
    }

    Ref<BonderToothpick> toothpick;
};

TEST_F(WaterFruitTest, AKnifeBurstsALaunchedDrop) {
    const Ref<WaterFruit> fruit = Launched();
    fruit->GetComponent<Rigidbody>()->SetVelocity({});
    const Vector3 place = fruit->GetTransform().Position();
    SendAt(Find<Rigidbody>("Knife"), place);
    StepUntil([&] { return !fruit; }, 60);
    EXPECT_FALSE(fruit);
    const Ref<GameObject> splash = Find("Splash(Clone)");
    ASSERT_TRUE(splash);
    EXPECT_NEAR(Distance(splash->GetTransform().Position(), place), 0.0f, 0.1f);
}

TEST_F(WaterFruitTest, AToothpickThatADropStrikesCatchesItOnTheNearerEnd) {
    const Ref<WaterFruit> fruit = Launched();
    // At the stick, halfway between its middle and its left end.
    SendAt(fruit, Lerp(toothpick->GetTransform().Position(), toothpick->FruitPositionLeft->Position(), 0.5f));
    StepUntil([&] { return static_cast<bool>(fruit->GetComponentInParent<CombinedObject>()); }, 60);
    ASSERT_TRUE(fruit->GetComponentInParent<CombinedObject>());
    // The strike was midway between the middle and the left end, so a drop that merely stuck where
    // it hit would fail here.
    EXPECT_LT(Distance(fruit->GetComponentInChildren<Renderer>()->WorldBounds().Center,
                       toothpick->FruitPositionLeft->Position()),
              0.01f);
}

TEST_F(WaterFruitTest, AnUnripeDropOnASocketBurstsAndLeavesItFree) {
    Step(10);
    const Ref<WaterFruit> unripe = Hanging();
    toothpick->CollideWithEnd(*unripe->Collider, BonderToothpick::End::Left);
    Step();
    EXPECT_FALSE(unripe);
    EXPECT_FALSE(toothpick->GetComponentInParent<CombinedObject>());
    // The successor was there before the step and grew in it. For the fruit lost in flight the
    // count is 0, because that one goes during a step and the next starts a step later.
    EXPECT_EQ(plant->GrowthFrames(), 1);

    StepUntil([&] { return plant->IsRipe(); });
    const Ref<WaterFruit> ripe = Hanging();
    toothpick->CollideWithEnd(*ripe->Collider, BonderToothpick::End::Left);
    EXPECT_TRUE(ripe->GetComponentInParent<CombinedObject>()) << "the socket was still free";
    EXPECT_NE(Hanging(), ripe);
}

}
}
