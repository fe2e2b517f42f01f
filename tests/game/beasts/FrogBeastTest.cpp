/*
 * Feeds the frog, pays its primer and turns its crank, then checks its step, animator stage,
 * gauge, lights and music. Fruit takes one of two ways in: Feed drops it into the mouth, where a
 * limiter decides what counts, while FillGauge and the music test emit on the output's signal and
 * so pass the limiter by. The gauge fills from that signal even while the frog sleeps, but the
 * frog is complete only when it has been primed and the goal is met. Durations are written as
 * steps, 72 to the second.
 */
#include "game/beasts/FrogBeast.h"

#include "core/serialization/CoreUtils.h"
#include "engine/animation/Animator.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "game/economy/EconomyTest.h"
#include "game/economy/OutputTracker.h"
#include "game/economy/Resource.h"
#include "game/economy/TollBooth.h"
#include "game/goals/DrainGauge.h"
#include "game/music/MusicManager.h"
#include "kappel/controls/KVRLever.h"

namespace vessen::inline tests {
namespace {

/// The frog beside its primer booth, in a room of the small hub, which has no one to speak its remark.
class FrogBeastTest : public EconomyTest {
protected:
    FrogBeastTest() {
        // The stick has a body but is no resource, and without gravity it stays wherever a test
        // puts it.
        Open(R"({"name": "Frog", "template": "Assets/Game/Platforms/Frog/FrogBeast",
                 "components": {"FrogBeast": {"PrimerTollBooth": "../Primer:TollBooth", "PurchaseChipIn": null}}},
                {"name": "Primer", "template": "Assets/Game/Economy/TollBooth", "position": [2, 0, -1],
                 "components": {"TollBooth": {"TollDescriptor": "Assets/Resources/TollBooths/FrogPrimer"}}},
                {"name": "Music", "components": {"MusicManager": {}}},
                {"name": "Stick", "position": [3, 1, 3],
                 "components": {"Rigidbody": {"UseGravity": false}, "SphereCollider": {"Radius": 0.02}}})");
        Step();
    }

    static FrogBeast& Frog() { return *Find<FrogBeast>("Room/Frog"); }
    static int Stage() { return Frog().BeastAnimator->GetInteger("Stage"); }
    static std::optional<bool> Incomplete() { return Store().GetGlobal<bool>("FrogBeastIncomplete"); }

    // Stocks the price, pulls the lever and waits for the frog to leave Sleeping. The extra step
    // lets the rest of the frog follow the new step before a test looks.
    void Prime() {
        Stockpile::Instance().AddResources({20, Pluck}, false);
        Find<TollBooth>("Room/Primer")->Lever->SetValue(1.0f);
        StepUntil([] { return Frog().CurrentStep() != FrogBeast::Step::Sleeping; }, 200);
        Step();
    }

    /// Drops it into the mouth from just above.
    static Ref<GameObject> Feed(std::string_view kind) {
        return CoreUtils::SpawnPrefab(Assets::Load<GameObject>(fmt::format("Assets/Game/Resources/{}", kind)),
                                      Frog().EatCollider->GetTransform().Position(), IdentityRotation);
    }

    /// Counts what the frog reports while the pattern plays: so many fruit at once, every so many steps.
    int Counted(int fruitPerArrival, int stepsApart, int arrivals) {
        // Adds one for each report, whatever its amount. The subscription ends with the method, so
        // one case does not count into the next.
        int counted = 0;
        const ScopedSubscription count =
            Frog().Output->ResourceGeneration.Subscribe(nullptr, [&](const ResourceAmount&) { ++counted; });
        for (int arrival = 0; arrival < arrivals; ++arrival) {
            for (int fruit = 0; fruit < fruitPerArrival; ++fruit)
                Feed("PluckPlantFruit");
            Step(stepsApart);
        }
        return counted;
    }

    // Twelve are more than the goal needs: the music test gets there with eight. The gauge rises
    // over time, hence the wait of up to ten seconds.
    void FillGauge() {
        for (int fruit = 0; fruit < 12; ++fruit)
            Frog().Output->ResourceGeneration.Emit({1, Pluck});
        StepUntil([] { return Frog().Gauge->GoalMet(); }, 72 * 10);
        Step();
    }
};

TEST_F(FrogBeastTest, ItSleepsUntilItsPrimerIsBoughtThenOpens) {
    EXPECT_EQ(Frog().CurrentStep(), FrogBeast::Step::Sleeping);
    EXPECT_EQ(Stage(), 1);
    EXPECT_EQ(Incomplete(), true);
    // A second passes without payment, to show that time alone does not wake it.
    Step(72);
    EXPECT_EQ(Frog().CurrentStep(), FrogBeast::Step::Sleeping);

    Prime();
    EXPECT_EQ(Stage(), 4);
    EXPECT_FALSE(Frog().IsComplete());
    EXPECT_EQ(Incomplete(), true);
}

TEST_F(FrogBeastTest, ItCountsAboutOneFruitASecondAndSwallowsTheRest) {
    Prime();
    struct Case {
        int atOnce, stepsApart, arrivals, counted;
    };
    // The last two cases both last 1440 steps, 36 * 40 and 160 * 9, which is 20 seconds. One fruit
    // a second gives 20, and the two that a rested frog takes at once make 22. At 86 steps apart,
    // about 1.2 s, none is lost.
    for (const auto& [atOnce, stepsApart, arrivals, counted] :
         std::vector<Case>{{3, 72 * 3, 1, 2},  // a burst: two count, the third is eaten for nothing
                           {1, 86, 8, 8},      // slower than the limiter leaks: every one
                           // Faster, steadily: one a second still counts, however long it goes on.
                           {1, 40, 36, 22},
                           {1, 9, 160, 22}}) {
        EXPECT_EQ(Counted(atOnce, stepsApart, arrivals), counted) << atOnce << " every " << stepsApart << " steps";
        // Four idle seconds let the limiter recover, so each case starts with a rested frog.
        Step(72 * 4);
    }
    EXPECT_TRUE(FindObjectsOfType<Resource>().empty()) << "every one is eaten";
}

TEST_F(FrogBeastTest, WhatItDoesNotEatIsSpatOutAndTheRestIgnored) {
    Prime();
    const Ref<GameObject> cut = Feed("CutPlantFruit");
    Step(2);
    // Refused food must still exist, and the checks below read its body.
    ASSERT_TRUE(cut);
    const Rigidbody& body = *cut->GetComponent<Rigidbody>();
    EXPECT_LT(Distance(body.Position(), Frog().EjectTransform->Position()), 0.2f);
    EXPECT_GT(body.Velocity().y, 1.0f);
    EXPECT_LT(body.Velocity().z, -1.0f) << "out of the front, the way the template says";
    // Refusing costs nothing: the limiter is charged only for food the frog eats.
    EXPECT_EQ(Frog().EatCooldown(), 0.0f);

    const Ref<GameObject> stick = Find("Room/Stick");
    // Placed by hand inside the mouth. Had the frog thrown it out, it would be farther off than
    // 0.2 m after two steps.
    stick->GetTransform().SetPosition(Frog().EatCollider->GetTransform().Position());
    Step(2);
    EXPECT_LT(Distance(stick->GetTransform().Position(), Frog().EatCollider->GetTransform().Position()), 0.2f)
        << "left where it was";
}

TEST_F(FrogBeastTest, AFullGaugeWakesItForGoodAndAReloadShowsItAgain) {
    // Fed while asleep, the gauge fills all the same, and the frog is full as soon as it opens.
    FillGauge();
    EXPECT_FALSE(Frog().IsComplete());
    Step(72);
    EXPECT_EQ(Stage(), 1);
    Prime();
    EXPECT_TRUE(Frog().IsComplete());
    // Both passes make the same checks, the first on the frog that has just woken and the second
    // on the one restored from the save.
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        EXPECT_EQ(Frog().CurrentStep(), FrogBeast::Step::Activated);
        EXPECT_EQ(Stage(), 6);
        EXPECT_EQ(Incomplete(), false);
        EXPECT_TRUE(Find("Room/Frog/Body/Joy")->IsActiveSelf());
        EXPECT_THAT(log.Take(LogLevel::Info), Contains(HasSubstr("Name: FrogBeastComplete")));
        // Tells lit from dark by comparing each renderer's shared material with the frog's "on"
        // material, giving one flag per light.
        const auto lit = [] {
            std::vector<bool> on;
            for (const Ref<Renderer>& light : Frog().LightRenderers)
                on.push_back(light->SharedMaterial() == Frog().LightOnMaterial);
            return on;
        };
        const std::vector<bool> before = lit();
        // Neighbours differ and every second light agrees, so the lights alternate.
        EXPECT_NE(before[0], before[1]);
        EXPECT_EQ(before[0], before[2]);
        Step(36);
        EXPECT_NE(lit(), before) << "they swap every half second";
        SaveAndRestart();
        Step(2);
    }
}

TEST_F(FrogBeastTest, ACrankedWheelSpinsForAWhileAndKeepsItsAngle) {
    HingeJoint& crank = *Frog().CrankJoint;
    Transform& wheel = *Frog().WheelTransform;
    const Quaternion rest = wheel.LocalRotation();
    // Angular velocity is given in world space, so the hinge's local axis is turned into it first.
    crank.GetComponent<Rigidbody>()->SetAngularVelocity(crank.GetTransform().TransformDirection(crank.Axis()) * 0.5f);
    Step();
    const float stored = Frog().WheelSpinSeconds();
    EXPECT_GT(stored, 0.0f);
    for (int turn = 0; turn < 20; ++turn) {
        // Set again before each step, so that the joint cannot slow the crank while the spin
        // builds up to its limit.
        crank.GetComponent<Rigidbody>()->SetAngularVelocity(crank.GetTransform().TransformDirection(crank.Axis()) *
                                                            8.0f);
        Step();
    }
    EXPECT_FLOAT_EQ(Frog().WheelSpinSeconds(), Frog().WheelFreeSpinSeconds);
    EXPECT_GT(Frog().WheelSpinSeconds(), stored);
    StepUntil([] { return Frog().WheelSpinSeconds() == 0.0f; }, 72 * 3);
    const Quaternion stopped = wheel.LocalRotation();
    EXPECT_GT(Angle(rest, stopped), 1.0f);
    Step(10);
    // Compared exactly: once the stored seconds are used up, the wheel must not creep.
    EXPECT_EQ(wheel.LocalRotation(), stopped);

    SaveAndRestart();
    EXPECT_LT(Angle(Frog().WheelTransform->LocalRotation(), stopped), 0.5f) << "a reload turns it to where it was";
}

TEST_F(FrogBeastTest, ItsMusicGrowsWithTheGaugeAndHoldsNearTheTop) {
    MusicManager& music = *MusicManager::Instance();
    EXPECT_EQ(music.MusicSizeOverride, 0.0f) << "silent while it sleeps";
    Prime();
    EXPECT_EQ(music.MusicSizeOverride, 0.15f);
    std::vector<float> sizes;
    for (int fruit = 0; fruit < 5; ++fruit)
        Frog().Output->ResourceGeneration.Emit({1, Pluck});
    for (int step = 0; step < 72 * 8; ++step) {
        Step();
        // Notes a size only when it changes, so the list is the course of the music and not one
        // entry per step. The starting 0.15 is missing from it because the first step already
        // shows 0.25.
        if (sizes.empty() || sizes.back() != music.MusicSizeOverride)
            sizes.push_back(*music.MusicSizeOverride);
    }
    // Five fruit bring the gauge above 0.8 but not to the goal, which is where the music must
    // hold. Three more complete it and release the last size, 0.45.
    ASSERT_GT(Frog().Gauge->FillAmount, 0.8f);
    EXPECT_FALSE(Frog().Gauge->GoalMet());
    EXPECT_THAT(sizes, ElementsAre(0.25f, 0.35f)) << "through both build sizes, and no further before the goal";

    for (int fruit = 0; fruit < 3; ++fruit)
        Frog().Output->ResourceGeneration.Emit({1, Pluck});
    StepUntil([] { return Frog().IsComplete(); }, 72 * 5);
    EXPECT_EQ(music.MusicSizeOverride, 0.45f);
    // Destroying the frog must clear the override, or the music would stay at the frog's size.
    DestroyImmediate(Frog().GetGameObject());
    EXPECT_FALSE(music.MusicSizeOverride.has_value());
}

}
}
