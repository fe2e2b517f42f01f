/*
 * Drives the hub's lessons as a player would, by holding items, moving the rig, setting fruit
 * counts and emitting events, then reads the help bubbles and whether the lesson has finished.
 * Bubbles are found by their whole text, and a test may keep a reference to one to see it
 * destroyed later. Lessons and bubbles react as the game steps, so a change is mostly followed by
 * Step or Wait before its check. Waits of 0.6 seconds outlast the half second that a hidden bubble
 * lingers.
 */
#include "game/story/Lessons.h"
#include "core/assistants/CloneLengthControl.h"
#include "core/assistants/CloningTool.h"
#include "core/hud/HelpBubble.h"
#include "core/player/EnableControlsInfo.h"
#include "core/player/RealPlayer.h"
#include "core/serialization/CoreUtils.h"
#include "engine/ui/TextBlock.h"
#include "engine/xr/SimulatedHeadset.h"
#include "game/economy/FruitCollector.h"
#include "game/economy/PermanentHarvesterNozzle.h"
#include "game/goals/RateGoal.h"
#include "game/plants/Inventory.h"
#include "game/plants/PlanterSpot.h"
#include "game/plants/Seed.h"
#include "game/presentation/RunningHubTest.h"
#include "kappel/grabbables/KVRInteractableItem.h"
#include "kappel/hands/KVRHand.h"
#include "utilities/numbers/AmbitMath.h"

namespace vessen {
namespace {

using enum ResourceFlavor;
using testing::IsEmpty;

// Compared whole with what a bubble says, the line break in OpenBag included. When a lesson's
// wording changes, change it here too, or the checks that a hint is absent would pass whatever is
// on screen.
constexpr std::string_view OpenBag = "Open\nSeed Bag",
                           KeepSeeds = "Place seeds in the seed bag to keep them for later.",
                           PumpIt = "Pump the handle to harvest fruit.",
                           Roots = "Plants can be removed by grabbing the roots.",
                           Lengths = "Hold the 'cloning' button to change the length of your clone.";

/// The hub with the Garden, whose lessons are waiting.
class LessonsTest : public RunningHubTest {
protected:
    static PlayerRig& Rig() { return *RealPlayer::Instance()->Rig; }
    // Chosen by side, not by role: true is the left hand even if the left is the main hand.
    static KVRHand& Hand(bool left) { return *(left ? Rig().LeftHand : Rig().RightHand)->GetComponent<KVRHand>(); }

    /// What the bubbles that are up say; a hidden one is gone half a second later.
    static std::vector<std::string> Bubbles() {
        // Inactive children are searched too, so that a bubble whose text is switched off for the
        // moment can still be read.
        std::vector<std::string> texts;
        for (const Ref<HelpBubble>& bubble : FindObjectsOfType<HelpBubble>())
            texts.push_back(bubble->GetComponentInChildren<TextBlock>(Inactive::Include)->Text());
        return texts;
    }
    // Exactly one bubble must say it. False therefore means none or several, so a hint put up
    // twice fails a positive check.
    static bool Shows(std::string_view text) { return std::ranges::count(Bubbles(), text) == 1; }
    // Null when no bubble says it. Tests keep the result, which turns false once the bubble has
    // been destroyed.
    static Ref<HelpBubble> BubbleSaying(std::string_view text) {
        for (const Ref<HelpBubble>& bubble : FindObjectsOfType<HelpBubble>())
            if (bubble->GetComponentInChildren<TextBlock>(Inactive::Include)->Text() == text)
                return bubble;
        return nullptr;
    }

    // Spawned at the head from the prefab, so it is a seed that does not belong to the room's
    // tray.
    static Ref<Seed> NewSeed() {
        return CoreUtils::SpawnPrefab(Assets::Load<GameObject>("Assets/Game/Resources/PluckPlantSeed"),
                                      Rig().Head->GetTransform().Position(), IdentityRotation)
            ->GetComponent<Seed>();
    }
    // Starts the interaction on the hand directly, with no button press and no regard to reach, so
    // the item may be metres away. It needs its KVRInteractableItem on the same object.
    static void Hold(const Component& thing, bool left = false) {
        Hand(left).BeginInteraction(*thing.GetComponent<KVRInteractableItem>());
    }

    template <class T>
    static Ref<T> Lesson(std::string_view name) {
        return Find<T>(fmt::format("Room/Lessons/{}", name));
    }
    static FruitCollector& Collector() { return *Find<FruitCollector>("Room/Collector"); }

    /// As the lift changes rooms, saving first.
    void Ride(std::string room) {
        const Ref<PlatformManager> rooms = PlatformManager::Instance();
        // The change runs as a coroutine of the manager. Returning only when it has ended lets a
        // test look up the new room's objects straight away.
        const StoppableCoroutine change =
            rooms->RunCoroutine(rooms->ChangePlatformImmediate(std::move(room), {}, true));
        StepUntil([&] { return !change.IsRunning(); });
    }

    /// Puts the rig so far from a point along the floor, as the distance is measured.
    static void StandAway(const Vector3& point, float distance) {
        // Rounding can make the measured distance fall a hair short, so that 2.5 might come back
        // as 2.4999998 and count as closer than a limit of 2.5. The loop moves x up by one
        // representable float at a time until the distance is no longer short.
        Vector3 place = point + Axis::Right * distance;
        while (AmbitMath::DistanceAlongFloor(place, point) < distance)
            place.x = std::nextafter(place.x, Infinity);
        Rig().GetTransform().SetPosition({place.x, 0.0f, place.z});
    }
};

// The flow has no Pickup, so there is nothing to wait for and one step is enough to finish it. The
// control is switched off first because only then can the last checks tell that the lesson left it
// alone.
TEST_F(LessonsTest, WithoutAPickupTheLengthLessonEndsAtOnceAndEnablesNothing) {
    const Ref<CloneLengthControl> lengths = Rig().GetComponent<CloneLengthControl>();
    lengths->SetEnabled(false);
    LoadObjects(R"({"name": "Light", "components": {"SceneLightingDataStore": {}}},
                   {"name": "Flow", "components": {"TeachCloneLengthControl": {"RunOnAwake": true}}})");
    Step();
    EXPECT_TRUE(Find<TeachCloneLengthControl>("Flow")->IsFinished());
    EXPECT_FALSE(lengths->IsEnabled());
    EXPECT_FALSE(Shows(Lengths));
}

TEST_F(LessonsTest, TakingThePickupBringsTheLengthsAndTheirHintUntilALengthIsChosen) {
    const Ref<CloneLengthControl> lengths = Rig().GetComponent<CloneLengthControl>();
    lengths->SetEnabled(false);
    LoadObjects(R"({"name": "Light", "components": {"SceneLightingDataStore": {}}},
                   {"name": "Pickup", "position": [0, 1, 0.4], "components": {
                     "Rigidbody": {"IsKinematic": true}, "SphereCollider": {"Radius": 0.05}, "KVRInteractableItem": {}}},
                   {"name": "Flow", "components": {"TeachCloneLengthControl": {"RunOnAwake": true, "Pickup": "/Pickup"}}})");
    Step();
    const auto lesson = Find<TeachCloneLengthControl>("Flow");
    Wait(1.0f);
    EXPECT_FALSE(lengths->IsEnabled()) << "until it is taken";

    // The side of the off hand is worked out rather than assumed, since the pickup is taken with
    // that hand and the highlight is then looked for on it.
    const bool offHandIsLeft = Rig().OffHand() == Rig().LeftHand;
    Hold(*Find<KVRInteractableItem>("Pickup"), offHandIsLeft);
    Step(2);
    EXPECT_FALSE(lesson->Pickup) << "the pickup is used up";
    EXPECT_TRUE(lengths->IsEnabled());
    const Ref<EnableControlsInfo> controls = Rig().OffHand()->GetComponentInChildren<EnableControlsInfo>();
    EXPECT_TRUE(controls->IsHighlightOn());
    ASSERT_TRUE(Shows(Lengths));
    // Read from the button's own render properties, so the highlight is proved to reach the
    // primary button and not just the flag.
    EXPECT_EQ(controls->ControllerInfo()->PrimaryButton->Properties().GetFloat("_HighlightAmount"), 1.0f);

    // Choosing a length is what ends the lesson, and the event alone is enough for it; no button
    // needs to be held.
    lengths->OnSetCloneLength.Emit(4);
    Wait(0.6f);
    EXPECT_FALSE(Shows(Lengths));
    EXPECT_FALSE(controls->IsHighlightOn());
    EXPECT_TRUE(lesson->IsFinished());
}

TEST_F(LessonsTest, ThePumpHintComesWithTheEleventhFruitAndGoesWithThePump) {
    const auto lesson = Lesson<TeachHarvester>("Harvester");
    // Ten is the highest count without the hint and eleven the first with it. The half second of
    // waiting at ten shows that the hint is not merely late.
    Collector().Resources.Set(PluckPlantFruit, 10);
    Wait(0.5f);
    EXPECT_FALSE(Shows(PumpIt));
    Collector().Resources.Set(PluckPlantFruit, 11);
    Step(2);
    const Ref<HelpBubble> bubble = BubbleSaying(PumpIt);
    ASSERT_TRUE(bubble);
    EXPECT_VECTOR_NEAR(bubble->Loc_Target->Position(), Find("Room/Collector/Port")->GetTransform().Position(), 1e-3f);

    PermanentHarvesterNozzle::Instance()->OnPumped.Emit({1, PluckPlantFruit});
    Wait(0.6f);
    // Tests the bubble itself, which must be destroyed, not just changed to another text.
    EXPECT_FALSE(bubble);
    EXPECT_TRUE(lesson->IsFinished());
}

// The order is turned round here: the pump comes while no hint is up, and the lesson must still
// take note of it. When the count then reaches eleven, there is nothing left to teach.
TEST_F(LessonsTest, APlayerWhoPumpedBeforeTheEleventhFruitNeverSeesThePumpHint) {
    PermanentHarvesterNozzle::Instance()->OnPumped.Emit({1, PluckPlantFruit});
    Collector().Resources.Set(PluckPlantFruit, 11);
    Step(2);
    EXPECT_FALSE(Shows(PumpIt));
    EXPECT_TRUE(Lesson<TeachHarvester>("Harvester")->IsFinished());
}

TEST_F(LessonsTest, TheSeedBagComesWithARoomSeedAndExplainsItselfOnItsFirstTwoOpenings) {
    Inventory& inventory = Inventory::Instance();
    // Switched off so that the lesson can be seen to enable it.
    inventory.SetEnabled(false);
    const Ref<Seed> stranger = NewSeed();
    Hold(*stranger);
    Wait(0.5f);
    EXPECT_FALSE(inventory.IsEnabled()) << "a seed from elsewhere";
    EXPECT_FALSE(Shows(OpenBag));
    // The stranger goes before the next Hold, which uses the same right hand.
    Destroy(stranger->GetGameObject());

    Hold(*Find<Seed>("Room/SeedTray/Seed2"));
    Step(2);
    EXPECT_TRUE(inventory.IsEnabled());
    // The button to open the bag is on the main hand, so the highlight is looked for there and not
    // on whichever hand holds the seed.
    const Ref<EnableControlsInfo> controls = Rig().MainHand()->GetComponentInChildren<EnableControlsInfo>();
    EXPECT_TRUE(Shows(OpenBag));
    EXPECT_TRUE(controls->IsHighlightOn());
    EXPECT_EQ(controls->ControllerInfo()->SecondaryButton->Properties().GetFloat("_HighlightAmount"), 1.0f);

    // Openings 1 and 2 show the advice on keeping seeds and opening 3 does not, while the first
    // hint stays away from the first opening on. The wait after closing clears the old bubble, so
    // the next round cannot count it.
    for (int opening = 1; opening <= 3; ++opening) {
        SCOPED_TRACE(fmt::format("opening {}", opening));
        inventory.OpenSeedSelector(Rig());
        Wait(0.6f);
        EXPECT_FALSE(Shows(OpenBag));
        EXPECT_FALSE(controls->IsHighlightOn());
        EXPECT_EQ(Shows(KeepSeeds), opening <= 2);
        inventory.CloseSeedSelector();
        Wait(0.6f);
        EXPECT_FALSE(Shows(KeepSeeds));
    }
    EXPECT_TRUE(Lesson<TeachInventory>("SeedBag")->IsFinished());
}

TEST_F(LessonsTest, ThePlantingHintPointsAtTheSpotNearestTheHeadUntilASeedIsPlantedThere) {
    const Ref<PlanterSpot> near = Find<PlanterSpot>("Room/SecondBed/Left"), other = Find<PlanterSpot>("Room/Bed/Left");
    // Nearness goes by the head, so the head is moved and not the rig. It ends up 0.3 to the side
    // of the near spot and 0.9 above it.
    headset->Body.Head.Position = near->GetTransform().Position() + Vector3(0.3f, 0.9f, 0.0f);
    Step(2);

    const Ref<Seed> left = NewSeed(), right = NewSeed();
    // The right hand takes its seed first, so the left seed being reported shows a fixed order of
    // hands and not the order of grabbing.
    Hold(*right, false);
    Hold(*left, true);
    EXPECT_EQ(TeachPlanting::CurrentHeldSeed(), left) << "the left hand first";
    Step(2);
    const Ref<HelpBubble> bubble = BubbleSaying("Let go of the seed over the brass ring to plant it.");
    ASSERT_TRUE(bubble);
    EXPECT_VECTOR_NEAR(bubble->Loc_Target->Position(), near->GetTransform().Position(), 1e-3f);

    // Only planting at the spot that the hint points at counts. The right hand still holds its
    // seed, so the lesson has a reason to keep the bubble up.
    other->PlantSeed(*left);
    Wait(0.6f);
    EXPECT_TRUE(bubble) << "another spot";
    near->PlantSeed(*right);
    Wait(0.6f);
    EXPECT_FALSE(bubble);
    EXPECT_TRUE(Lesson<TeachPlanting>("Planting")->IsFinished());
}

TEST_F(LessonsTest, TheRootsHintComesCloserThanTwoAndAHalfMetresAndGoesWithTheGrab) {
    const auto lesson = Lesson<TeachUnplanting>("Unplanting");
    const Ref<KVRInteractableItem> roots = lesson->GrabRemoveObject;
    ASSERT_TRUE(roots);
    const Vector3 at = roots->GetTransform().Position();
    // The limit itself is outside: at 2.5 there is no hint, and at 2.49 there is. StandAway keeps
    // the first from being measured as less than 2.5.
    StandAway(at, 2.5f);
    Wait(0.5f);
    EXPECT_FALSE(Shows(Roots));
    StandAway(at, 2.49f);
    Step(2);
    EXPECT_TRUE(Shows(Roots));

    Hold(*roots);
    Wait(0.6f);
    EXPECT_FALSE(Shows(Roots));
    EXPECT_TRUE(lesson->IsFinished());
    // Grabbing the roots ends with the same hand holding a seed, so what it interacts with is no
    // longer the roots. The null check comes first because the hand may hold nothing.
    EXPECT_TRUE(Hand(false).CurrentlyInteracting && Hand(false).CurrentlyInteracting->GetComponent<Seed>())
        << "pulled out";
}

TEST_F(LessonsTest, RootsPulledFromFurtherAwayThanTheHintEndTheLessonWithoutIt) {
    const auto lesson = Lesson<TeachUnplanting>("Unplanting");
    // At 2.6 the hint has never been up, yet Hold can still take the roots from there.
    StandAway(lesson->GrabRemoveObject->GetTransform().Position(), 2.6f);
    Hold(*lesson->GrabRemoveObject);
    Wait(0.5f);
    EXPECT_TRUE(lesson->IsFinished());
    EXPECT_FALSE(Shows(Roots));
    // The lesson ends with no bubble to hide, and that must not log an error.
    EXPECT_THAT(log.TakeErrors(), IsEmpty());
}

TEST_F(LessonsTest, WhatTheHandsCannotDoYetSaysWhyOverTheHandThatTriedOnceWhileItShows) {
    Inventory::Instance().SetEnabled(false);
    RealPlayer::Instance()->SetCloningGlovesOn(false);
    const Ref<KVRInteractableItem> prize = FindObjectOfType<RateGoal>()->RewardItem;
    // Ties an input to the hand that the bubble must appear over and the text it must show. Press
    // is called with true to push the button down and with false to let it go.
    struct Case {
        const char* What;
        std::function<void(bool)> Press;
        Ref<PlayerHand> Hand;
        std::string_view Says;
    };
    SimulatedBody& body = headset->Body;
    // The clone and bag cases press fixed sides, left and right, but expect the bubble at the off
    // and the main hand. They hold only while the right hand is the main one.
    const Case cases[] = {
        {"the clone button before the gloves", [&](bool down) { body.Left.Primary = down; }, Rig().OffHand(),
         CloningTool::NotYetText},
        {"the seed bag's button before a seed", [&](bool down) { body.Right.Secondary = down; }, Rig().MainHand(),
         Inventory::NotYetText},
        {"a grab of the prize in its case", [&](bool down) { body.Right.Grip = down ? 1.0f : 0.0f; }, Rig().RightHand,
         RateGoal::NotYetText},
    };
    // The right hand rests on the prize.
    Rig().GetTransform().SetPose(prize->GetTransform().Position() - body.Right.Pose.Position, IdentityRotation);
    // The rig has no rotation, so taking the hand's offset from the prize's position puts the hand
    // on the prize. The steps let the new pose take effect before the grip is tried.
    Step(3);
    for (const Case& each : cases) {
        SCOPED_TRACE(each.What);
        // The second press comes only a few steps after the first, while its bubble is still up.
        // It must not add another, so the count stays at 1.
        for (int press = 0; press < 2; ++press) {
            each.Press(true);
            Step(3);
            each.Press(false);
            Step(3);
        }
        EXPECT_EQ(std::ranges::count(Bubbles(), each.Says), 1);
        if (const Ref<HelpBubble> bubble = BubbleSaying(each.Says)) {
            EXPECT_LT(Distance(bubble->GetTransform().Position(), each.Hand->GetTransform().Position()), 0.5f);
        }
    }
    // Explaining must not let the action through: nothing was grabbed, opened or recorded.
    EXPECT_FALSE(prize->IsGrabbed());
    EXPECT_FALSE(Inventory::Instance().IsOpen());
    EXPECT_FALSE(Rig().GetComponent<CloningTool>()->IsRecording());
}

TEST_F(LessonsTest, ALessonLeftHalfWayHidesItsHintAndStartsOverButOneTaughtNeverReturns) {
    // Kept as a plain position, since the roots are destroyed with their room and the point is
    // needed again after the ride.
    const Vector3 roots = Lesson<TeachUnplanting>("Unplanting")->GrabRemoveObject->GetTransform().Position();
    Hold(*Find<Seed>("Room/SeedTray/Seed"));
    const Ref<EnableControlsInfo> bagButton = Rig().MainHand()->GetComponentInChildren<EnableControlsInfo>();
    StandAway(roots, 1.0f);
    // Pumping and eleven fruit finish the harvester lesson, so one lesson is taught while the
    // roots and the seed bag are left half way.
    PermanentHarvesterNozzle::Instance()->OnPumped.Emit({1, PluckPlantFruit});
    Collector().Resources.Set(PluckPlantFruit, 11);
    Step(2);
    ASSERT_TRUE(Shows(Roots) && Shows(OpenBag) && bagButton->IsHighlightOn());
    ASSERT_TRUE(Lesson<TeachHarvester>("Harvester")->IsFinished());

    Ride("Platform_Act1_Study");
    Wait(0.6f);
    EXPECT_FALSE(Shows(Roots)) << "its room went";
    EXPECT_FALSE(Shows(OpenBag));
    EXPECT_FALSE(bagButton->IsHighlightOn());
    Ride("Platform_Act1_Garden");
    StandAway(roots, 1.0f);
    Step(2);
    EXPECT_TRUE(Shows(Roots)) << "again";
    EXPECT_TRUE(Lesson<TeachHarvester>("Harvester")->IsFinished());

    // The same rule must hold across a save: the unfinished roots lesson begins again, and the
    // finished pump lesson keeps quiet even at 20 fruit, well past its eleven.
    SaveAndRestart();
    StandAway(roots, 1.0f);
    Collector().Resources.Set(PluckPlantFruit, 20);
    Step(2);
    EXPECT_TRUE(Shows(Roots));
    EXPECT_TRUE(Lesson<TeachHarvester>("Harvester")->IsFinished());
    EXPECT_FALSE(Shows(PumpIt));
}

}
}
