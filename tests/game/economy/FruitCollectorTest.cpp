/*
 * Drops fruit into the collector templates and checks what they count, refuses, save and send to
 * the stockpile. OpenWith, Hold and Drop set up the bucket, while PutNozzleOnPort and MoveHandle
 * take the place of the player's hands on the pump. Fruit moves by physics, so tests step long
 * enough for it to fall. Several tests leave the room for 41 seconds, at 72 steps each, to see
 * what becomes of goods made meanwhile.
 */
#include "game/economy/FruitCollector.h"

#include "EconomyTest.h"
#include "game/economy/AutoHarvester.h"
#include "game/economy/HarvesterNozzle.h"
#include "game/economy/Resource.h"
#include "game/economy/TollBooth.h"
#include "game/platforms/PlatformTransition.h"
#include "kappel/controls/KVRLever.h"

namespace vessen::inline tests {
namespace {

class FruitCollectorTest : public EconomyTest {
protected:
    void OpenWith(std::string_view name) {
        Open(fmt::format(R"({{"name": "Collector", "template": "Assets/Game/Economy/{}"}})", name));
    }
    static FruitCollector& Collector() { return *Find<FruitCollector>("Room/Collector"); }
    static PumpNozzle& Nozzle() { return *FindObjectOfType<PumpNozzle>(); }

    // Only creates the fruit, by default above the bucket; it does not fall until the caller
    // steps.
    static Ref<GameObject> Hold(ResourceFlavor flavor, const Vector3& at = {0.0f, 1.1f, 0.0f}) {
        return Instantiate(ResourceHelpers::GetPrefab(flavor), {.Position = at});
    }

    // The returned Ref turns null once the collector has taken the fruit, which is how the tests
    // tell a fruit that was taken from one that was refused.
    Ref<GameObject> Drop(ResourceFlavor flavor) {
        const Ref<GameObject> fruit = Hold(flavor);
        Step(30);
        return fruit;
    }

    void PutNozzleOnPort() {
        Nozzle().GetTransform().SetPosition(Find("Room/Collector/HosePort")->GetTransform().Position() +
                                            Axis::Up * 0.08f);
        Step(30);
    }

    /// Holds the handle at each angle for a step, and answers what that banked.
    float MoveHandle(std::initializer_list<float> angles) {
        // Sums both kinds, so the answer is right whichever of them the pump takes.
        const float before = Banked(Pluck) + Banked(Cut);
        // Keeps physics from moving the handle away from the pose that the loop gives it.
        Nozzle().HandlePhysics->SetKinematic(true);
        for (const float angle : angles) {
            Nozzle().SetHandleLocked(false);
            Transform& handle = Nozzle().HandlePhysics->GetTransform();
            handle.SetLocalRotation(handle.LocalRotation() * AngleAxis(-angle, Axis::Right));
            Step();
        }
        return Banked(Pluck) + Banked(Cut) - before;
    }
};

TEST_F(FruitCollectorTest, CountsBodiesOfTheKindThatItHolds) {
    OpenWith("PumpCollector");
    std::vector<ResourceAmount> deliveries;
    Collector().Output->ResourceGeneration.Subscribe(Collector(),
                                                     [&](ResourceAmount each) { deliveries.push_back(each); });

    // Both halves reach the bucket in one step.
    const Ref<GameObject> pair = Hold(Cut);
    // The child has a collider and a Resource of its own, so the pair must count as two and be
    // reported as one delivery of 2, not two of 1.
    const Ref<GameObject> half = GameObject::Create("Half", pair->GetTransform());
    half->AddComponent<SphereCollider>([](SphereCollider& sphere) { sphere.SetRadius(0.05f); });
    half->AddComponent<Resource>([](Resource& resource) { resource.Flavor = Cut; });
    Step(30);
    EXPECT_FALSE(pair);
    // The bucket holds Cut, so a Pluck is refused and its object survives.
    EXPECT_TRUE(Drop(Pluck));
    EXPECT_EQ(TextOf("Room/Collector/Board/Front"), Label(2, Cut));

    // Once emptied, the bucket is bound to no kind and takes a Pluck. The deliveries list just
    // one, so the refused fruit was never counted.
    Collector().Resources.Clear();
    Step(100);
    EXPECT_FALSE(Drop(Pluck));
    EXPECT_THAT(deliveries, ElementsAre(ResourceAmount(2, Cut), ResourceAmount(1, Pluck)));
    SaveAndRestart();
    EXPECT_EQ(TextOf("Room/Collector/Board/Back"), Label(1, Pluck));
}

TEST_F(FruitCollectorTest, AWrongKindIsTossedOutWhereverItLands) {
    Open(R"({"name": "Collector", "template": "Assets/Game/Economy/PumpCollector", "components": {"FruitCollector":
             {"UseDesignatedResourceFlavor": true, "DesignatedResourceFlavor": "PluckPlantFruit"}}})");
    // Tries 18 landing points, at two heights and across the opening. Four seconds later the fruit
    // must be below zero height, so none may come to rest in or on the collector.
    for (const float height : {1.0f, 1.8f})
        for (const float x : {-0.2f, 0.0f, 0.1f})
            for (const float z : {-0.15f, 0.0f, 0.15f}) {
                const Ref<GameObject> fruit = Hold(Cut, {x, height, z});
                Step(4 * 72);
                EXPECT_LT(fruit->GetTransform().Position().y, 0.0f) << x << " " << height << " " << z;
                // Cleared away so that the next fruit cannot bump into it.
                Destroy(fruit);
            }
    EXPECT_EQ(TextOf("Room/Collector/Board/Front"), Label(0, Pluck));
}

TEST_F(FruitCollectorTest, TakesOverWhatItsRoomMadeMeanwhile) {
    OpenWith("PumpCollector");
    Drop(Cut);
    Record("Here").GeneratedRate = {0.5f, Cut};
    GoTo("Away");
    Step(41 * 72);
    GoTo("Here");
    // 41 seconds at 0.5 make 20.5, of which 20 whole units join the one already in the bucket. The
    // room's record must be empty afterwards, or they would be counted twice.
    EXPECT_EQ(Collector().Resources[Cut], 21.0f);
    EXPECT_EQ(Record("Here").Resources[Cut], 0.0f);
}

TEST_F(FruitCollectorTest, ARoomThatBanksByItselfBanksWhatItMadeMeanwhile) {
    OpenWith("Collector");
    Record("Here").AutoHarvest = true;
    Drop(Cut);
    Record("Here").GeneratedRate = {0.5f, Cut};
    GoTo("Away");
    Step(41 * 72);
    GoTo("Here");
    // The stockpile starts without Cut, so this is the fruit from the bucket plus the 20 made
    // while away.
    EXPECT_EQ(Banked(Cut), 21.0f);
    EXPECT_TRUE(Collector().Resources.IsEmpty());
    // The bucket holds nothing, so it still takes any kind that the room makes.
    EXPECT_FALSE(Drop(Pluck));
    EXPECT_EQ(Banked(Pluck), 6.0f);
}

TEST_F(FruitCollectorTest, TheHarvesterBanksEverythingWhileItsTollRuns) {
    OpenWith("HoseCollector");
    Drop(Cut);
    // The first fruit went in before the lever was pulled. A bank of 2 after the next drop shows
    // that the harvester also takes what was already waiting.
    Collector().AutoHarvesterTollBooth->Lever->SetValue(1.0f);
    Drop(Cut);
    EXPECT_EQ(Banked(Cut), 2.0f);
    EXPECT_FALSE(FindObjectOfType<Resource>());

    GoTo("Away");
    // Four units put in the room's record during the absence are banked on return, 2 + 4 = 6, and
    // coming back must not leave a second harvester.
    Record("Here").Resources.Add({4, Cut});
    GoTo("Here");
    EXPECT_EQ(Banked(Cut), 6.0f);
    EXPECT_EQ(FindObjectsOfType<AutoHarvester>().size(), 1u);

    Collector().AutoHarvesterTollBooth->Lever->SetValue(0.0f);
    Drop(Cut);
    EXPECT_FALSE(FindObjectOfType<AutoHarvester>());
    EXPECT_EQ(Collector().Resources[Cut], 1.0f);
}

TEST_F(FruitCollectorTest, ThePermanentPumpBanksReturnStrokesOfTheFirstKind) {
    OpenWith("PumpCollector");
    EXPECT_TRUE(Collector().Output->UsesPump);
    float reported = 0.0f;
    Collector().Output->ResourceUsagePump.Subscribe(Collector(), [&](ResourceAmount each) { reported += each.Number; });
    Collector().Resources.Add(ResourceCollection{{4, Cut}, {9, Pluck}});

    // Raising the handle banks nothing; the way back from 40 to 10 banks two, and on to 3 one
    // more.
    EXPECT_EQ(MoveHandle({20, 40}), 0.0f);
    EXPECT_EQ(MoveHandle({10}), 2.0f);
    EXPECT_EQ(MoveHandle({3}), 1.0f);
    EXPECT_EQ(MoveHandle({30, 22, 27, 19}), 0.0f);
    // Three of the four Cut are gone by now. The long stroke takes the last one and stops there,
    // without going on to Pluck; the stroke after it brings the first Pluck, so five units are
    // reported but only four are Cut.
    EXPECT_EQ(MoveHandle({50, 10, 10}), 1.0f);
    EXPECT_EQ(MoveHandle({13, 0}), 1.0f);
    EXPECT_EQ(Banked(Cut), 4.0f);
    EXPECT_EQ(reported, 5.0f);
}

TEST_F(FruitCollectorTest, TheHoseNozzlePumpsOnlyWhileDockedAndGoesHomeWithTheLift) {
    OpenWith("HoseCollector");
    // Read before docking, to compare with where the nozzle ends up after the lift has left.
    const Vector3 home = Nozzle().GetTransform().Position();
    const GameObject& handle = Nozzle().HandlePhysics->GetGameObject();
    Collector().Resources.Add({9, Cut});
    EXPECT_FALSE(handle.IsActiveSelf());

    PutNozzleOnPort();
    EXPECT_TRUE(handle.IsActiveSelf());
    // The nozzle was let go 0.08 above the port, so matching this position closely shows that
    // docking pulled it into place.
    EXPECT_VECTOR_NEAR(Nozzle().GetTransform().Position(), Vector3(-0.5f, 0.74f, 0.0f), 0.0001f);
    EXPECT_EQ(MoveHandle({30, 22, 27, 19}), 1.0f);

    // Raises the departure event by hand, without a real change of room. A second later the nozzle
    // is home, its handle is hidden and strokes bank nothing.
    PlatformTransition::Instance()->PlatformStartedTransitionOut.Emit({});
    Step(72);
    EXPECT_FALSE(handle.IsActiveSelf());
    EXPECT_VECTOR_NEAR(Nozzle().GetTransform().Position(), home, 0.001f);
    EXPECT_EQ(MoveHandle({30, 0}), 0.0f);
}

}
}
