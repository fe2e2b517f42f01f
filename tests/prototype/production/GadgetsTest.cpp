/*
 * Checks the machines that move fruit and the gadgets that react to goals. An input pipe turns
 * another room's recorded rate into fruit at fixed frames, and an output pipe swallows the right
 * fruit, reports it to the tracker above and throws the rest back. A dispenser takes its price
 * when the lever is pulled and delivers when its timeline reaches an event. The prize box and the
 * wire follow challenge lines, which the tests set as met or unmet by hand. Each fixture builds
 * its scene in the constructor and offers helpers that also take the steps needed for triggers and
 * timelines to act.
 */
#include "core/clock/LoopingManager.h"
#include "core/clock/PlatformTime.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/physics/Rigidbody.h"
#include "game/bonding/CombinedObject.h"
#include "game/economy/EconomyTest.h"
#include "game/economy/OutputTracker.h"
#include "game/economy/Resource.h"
#include "game/goals/Challenges.h"
#include "kappel/controls/KVRLever.h"
#include "kappel/grabbables/KVRInteractable.h"
#include "prototype/production/Dispenser.h"
#include "prototype/production/Pipes.h"
#include "prototype/production/Signals.h"
#include "utilities/materials/MaterialPropertyOverride.h"

#include <fmt/ranges.h>

namespace vessen::inline tests {
namespace {

using enum ResourceFlavor;

/// The fruit that have appeared since the last look.
class NewFruit {
public:
    // What is returned counts as seen from then on, so a call whose result is dropped sets a new
    // starting point. Ids are kept instead of references, so a fruit stays known after it has been
    // destroyed.
    std::vector<Ref<Resource>> Look() {
        std::vector<Ref<Resource>> arrived;
        for (const Ref<Resource>& fruit : FindObjectsOfType<Resource>())
            if (std::ranges::find(seen, fruit.Id()) == seen.end()) {
                seen.push_back(fruit.Id());
                arrived.push_back(fruit);
            }
        return arrived;
    }

private:
    std::vector<ObjectId> seen;
};

/// A pipe in the room that the small hub has loaded, fed by the measured output of the room away.
class InputPipeTest : public EconomyTest {
protected:
    InputPipeTest() {
        Open(R"({"name": "Pipe", "position": [0, 3, 0], "components": {"InputPipe": {
                   "SourcePlatform": {"PlatformScene": "Assets/Rooms/Away"}, "Loc_SpawnFruit": "Mouth"}},
                 "children": [{"name": "Mouth", "position": [0, 0, 0.2]}]})");
        // Fruit that the room already holds must not count as poured.
        fresh.Look();
    }

    /// The frames of a whole period, counted from its start, at which fruit came.
    std::vector<int> FramesOfOnePeriod() {
        // Two measures of 144 frames make 288. The wait ends on frame 287 of a period, so the
        // first step of the loop lands on frame 0 of the next.
        const int period = 2 * LoopingManager::FramesPerMeasure();
        StepUntil([&] { return PlatformTime::Instance()->CurrentFrame() % period == period - 1; });
        // Drops whatever came during the wait, which belongs to the period before.
        fresh.Look();
        std::vector<int> frames;
        for (int step = 0; step < period; ++step) {
            Step();
            const std::vector<Ref<Resource>> arrived = fresh.Look();
            for (const Ref<Resource>& fruit : arrived) {
                // Two fruit in the same step would list that frame twice, so the result also shows
                // how many came.
                frames.push_back(PlatformTime::Instance()->CurrentFrame() % period);
                spawned.push_back(fruit);
            }
        }
        return frames;
    }

    NewFruit fresh;
    std::vector<Ref<Resource>> spawned;
};

TEST_F(InputPipeTest, ItPoursTheMeasuredRateInSlotsFromThePeriodsStart) {
    // The frames expected below hold only for measures of this length.
    ASSERT_EQ(LoopingManager::FramesPerMeasure(), 144);
    struct Case {
        std::optional<ResourceRate> Rate;
        std::string Frames;
    };
    // A period of 288 frames lasts four seconds. One fruit a second therefore gives four, in slots
    // 28 frames apart, which is 288 / 10 rounded down. Ten a second would be 40, but only ten
    // slots are filled, the last at 252. At 0.1 a second the period is owed 0.4 of a fruit, and
    // none comes. Without a measured rate nothing is poured either.
    for (const auto& [rate, frames] : {
             Case{ResourceRate{1.0f, Cut}, "[0, 28, 56, 84]"},
             Case{ResourceRate{10.0f, Cut}, "[0, 28, 56, 84, 112, 140, 168, 196, 224, 252]"},
             Case{ResourceRate{0.1f, Cut}, "[]"},
             Case{std::nullopt, "[]"},
         }) {
        Record("Away").GeneratedRate = rate;
        EXPECT_EQ(fmt::format("{}", FramesOfOnePeriod()), frames) << (rate ? rate->RatePerSecond : -1.0f);
    }
}

TEST_F(InputPipeTest, APipeSetToHoldNoFruitPoursNone) {
    Record("Away").GeneratedRate = ResourceRate{1.0f, Cut};
    // The rate is the one that gives four fruit a period in the test above, so only the limit of
    // zero can stop them.
    Find<InputPipe>("Room/Pipe")->MaxFruitPerMeasure = 0;
    EXPECT_EQ(FramesOfOnePeriod(), std::vector<int>{});
}

TEST_F(InputPipeTest, EachFruitLeavesAlongTheMouthSpinning) {
    Record("Away").GeneratedRate = ResourceRate{1.0f, Cut};
    // Called for the fruit it collects; the frames are of no interest here.
    FramesOfOnePeriod();
    ASSERT_EQ(spawned.size(), 4u);
    for (const Ref<Resource>& fruit : spawned) {
        ASSERT_TRUE(fruit);
        EXPECT_EQ(fruit->Flavor, Cut);
    }
    const Ref<Resource> last = spawned.back();
    const Rigidbody& body = *last->GetComponentInParent<Rigidbody>();
    // The mouth is not turned, so its forward is +Z. Falling changes the speed along Y alone,
    // which is why only Z and X are compared.
    EXPECT_NEAR(body.Velocity().z, 2.5f, 0.05f) << "a step after it came, falling since";
    EXPECT_NEAR(body.Velocity().x, 0.0f, 0.05f);
    const Vector3 spin = body.AngularVelocity();
    EXPECT_TRUE(spin.x >= 0.0f && spin.x < 9.0f && spin.y >= 0.0f && spin.y < 9.0f && spin.z >= 0.0f && spin.z < 3.0f)
        << spin.x << ", " << spin.y << ", " << spin.z;
    // The ranges above all include zero, so a fruit that does not spin at all would pass them.
    // This rules it out.
    EXPECT_GT(spin.x + spin.y + spin.z, 0.0f);
}

/// A bucket for pluck fruit, reporting to the machine above it, and loose things to drop into it.
class OutputPipeTest : public ProfileTest {
protected:
    OutputPipeTest() {
        LoadObjects(R"({"name": "Machine", "components": {"OutputTracker": {}}, "children": [
                         {"name": "Pipe", "components": {"OutputPipe": {"InBucketTrigger": "Mouth", "DesignatedFlavor": "PluckPlantFruit"}},
                          "children": [{"name": "Mouth", "components": {"BoxCollider": {"IsTrigger": true, "Size": [0.4, 0.4, 0.4]}}}]}]})",
                    "Pipe");
        // The pipe is a child of the machine, so a report that arrives here has come up from the
        // pipe to the tracker.
        Find<OutputTracker>("Machine")->ResourceGeneration.Subscribe(
            Find("Machine"), [this](const ResourceAmount& amount) { reported.push_back(amount); });
        Step();
    }

    /// Brings the body in from the +X side, still.
    Ref<Rigidbody> Drop(std::string_view objects) {
        static int count = 0;
        const std::string name = fmt::format("Drop{}", ++count);
        LoadObjects(fmt::format(R"({{"name": "{}", "position": [3, 0, 0], "children": [{}]}})", name, objects), name);
        // Gives a bonded pair time to join before its body is looked up. The fall that begins
        // meanwhile is undone below, so that any later speed comes from the bucket.
        Step(3);
        const Ref<Rigidbody> body = Find(name)->GetTransform().Children().front()->GetComponentInChildren<Rigidbody>();
        for (const Ref<Rigidbody>& each : Find(name)->GetComponentsInChildren<Rigidbody>()) {
            each->SetUseGravity(false);
            each->SetVelocity({});
        }
        // A bonded piece has to be moved by its compound's body, which carries all of its pieces.
        const Ref<Rigidbody> whole = body->GetComponentInParent<CombinedObject>()
                                         ? body->GetComponentInParent<CombinedObject>()->GetComponent<Rigidbody>()
                                         : body;
        // Inside the trigger, which reaches 0.2 m from the middle, but off centre, so that a push
        // away from the middle has a clear direction: +X.
        whole->SetPosition({0.15f, 0.0f, 0.0f});
        Step(2);
        return whole;
    }

    std::vector<ResourceAmount> reported;
};

TEST_F(OutputPipeTest, ItTakesLooseFruitOfItsKindAndThrowsAllElseBackOutAndUp) {
    const Ref<Rigidbody> fruit = Drop(R"({"name": "Fruit", "template": "Assets/Game/Resources/PluckPlantFruit"})");
    EXPECT_FALSE(fruit);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported.front(), (ResourceAmount{1.0f, PluckPlantFruit}));

    // Three reasons to be refused: the wrong flavor, the right flavor but bonded to another, and a
    // ball instead of a fruit.
    for (
        const std::string_view refused : {
            R"({"name": "Fruit", "template": "Assets/Game/Resources/CutPlantFruit"})",
            R"({"name": "Pair", "components": {"TestBond": {"left": "A", "right": "B", "BondPrefab": "Assets/Prototype/Bonding/Bond"}},
                 "children": [{"name": "A", "template": "Assets/Game/Resources/PluckPlantFruit", "position": [-0.07, 0, 0]},
                              {"name": "B", "template": "Assets/Game/Resources/PluckPlantFruit", "position": [0.07, 0, 0]}]})",
            R"({"name": "Ball", "template": "Assets/Kit/Controls/Ball"})",
        }) {
        const Ref<Rigidbody> body = Drop(refused);
        ASSERT_TRUE(body) << refused;
        EXPECT_NEAR(body->Velocity().y, 1.5f, 0.2f) << refused;
        EXPECT_GT(body->Velocity().x, 0.5f) << "away from the middle, on the side it came: " << refused;
        Destroy(body->GetGameObject());
    }
    // Still the single report of the loose fruit, so nothing that was thrown back has been
    // counted.
    EXPECT_EQ(reported.size(), 1u);
}

TEST_F(OutputPipeTest, AnInputPipeAwayFromAnyRegistryPoursNothing) {
    NewFruit fresh;
    fresh.Look();
    LoadObjects(R"({"name": "Pipe", "components": {"InputPipe": {
                     "SourcePlatform": {"PlatformScene": "Assets/Game/Platforms/Platform_Act1_Garden"}, "Loc_SpawnFruit": "."}}})",
                "Lonely");
    // Longer than a period of 288 frames, so the start of one, where pouring would begin, falls
    // within the wait.
    Step(300);
    EXPECT_TRUE(fresh.Look().empty());
}

/// A cabinet in the small hub's room selling a cut fruit for three pluck fruit; the stockpile starts with five.
class DispenserTest : public EconomyTest {
protected:
    // The lever only pays and starts the director. The fruit comes from the timeline's Dispense
    // event, halfway through its length of 1, and appears at the chute.
    DispenserTest() {
        Open(R"({"name": "Cabinet", "components": {
                   "DispenserCabinet": {"Lever": "Lever:KVRLever", "CostDisplay": "Price:TextBlock",
                                        "DispensePrefab": "Assets/Game/Resources/CutPlantFruit", "DispenseTransform": "Chute",
                                        "DispenseCost": {"Number": 3, "Flavor": "PluckPlantFruit"}},
                   "PlayableDirector": {"Timeline": {"$type": "Timeline", "Duration": 1, "Events": [[0.5, "Dispense"]]}}},
                 "children": [{"name": "Lever", "template": "Assets/Kit/Controls/Lever"},
                              {"name": "Price", "components": {"TextBlock": {}}},
                              {"name": "Chute", "position": [0, 1, 0.5]}]})");
        cabinet = Find<DispenserCabinet>("Room/Cabinet");
        director = cabinet->GetComponent<PlayableDirector>();
    }

    static int CutFruit() {
        return static_cast<int>(std::ranges::count(FindObjectsOfType<Resource>(), Cut, &Resource::Flavor));
    }

    Ref<DispenserCabinet> cabinet;
    Ref<PlayableDirector> director;
};

TEST_F(DispenserTest, ThePulledLeverPaysAndTheTimelineDeliversOnce) {
    EXPECT_EQ(TextOf("Room/Cabinet/Price"), Label(3, Pluck));
    cabinet->Lever->OnEngage.Emit();
    // Three of the five are paid at the pull itself, before any fruit exists and without a step.
    EXPECT_EQ(Banked(Pluck), 2.0f);
    EXPECT_TRUE(director->IsPlaying());
    // Well before the event, so the second pull meets a delivery that is still under way.
    Step(10);
    cabinet->Lever->OnEngage.Emit();
    EXPECT_EQ(Banked(Pluck), 2.0f) << "a pull during the delivery";
    StepUntil([&] { return CutFruit() > 0; }, 200);
    const Ref<Resource> sold = FindObjectOfType<Resource>();
    EXPECT_LT(Distance(sold->GetTransform().Position(), Find("Room/Cabinet/Chute")->GetTransform().Position()), 0.1f);
    // Lets the timeline run out before counting, so that a second delivery in its later half would
    // show.
    StepUntil([&] { return !director->IsPlaying(); }, 200);
    EXPECT_EQ(CutFruit(), 1);

    cabinet->Lever->OnEngage.Emit();
    EXPECT_FALSE(director->IsPlaying()) << "two left cannot pay three";
    EXPECT_EQ(Banked(Pluck), 2.0f);
    // Long enough for a whole timeline, had the refused pull started one.
    Step(100);
    EXPECT_EQ(CutFruit(), 1);
}

/// Two challenge lines, a box whose screen rises once both are met, a prize for it, and a wire on the first line.
class PrizeBoxTest : public ProfileTest {
protected:
    // The metric that both lines share is loaded disabled, and the tests set the lines' Satisfied
    // themselves. The prize starts 2 m from the box and has no gravity, so it is in the box only
    // when a test puts it there.
    PrizeBoxTest() {
        LoadObjects(R"(
            {"name": "Machine", "components": {"OutputTracker": {}, "ThroughputMetric": {"enabled": false, "MachineOutput": "."}}},
            {"name": "Line1", "template": "Assets/Game/Goals/ChallengeLine", "components": {"ChallengeItem": {"Metric": "/Machine:ThroughputMetric"}}},
            {"name": "Line2", "template": "Assets/Game/Goals/ChallengeLine", "position": [0, 0.2, 0], "components": {"ChallengeItem": {"Metric": "/Machine:ThroughputMetric"}}},
            {"name": "Wire", "position": [0, 1, 0], "components": {
              "MaterialPropertyOverride": {}, "SignalWire": {"FillSpring": {"SpringConstantK": 60, "SpringConstantDamping": 12}},
              "SignalChallengeItem": {"Challenge": "/Line1:ChallengeItem"},
              "MeshRenderer": {"Material": {"$type": "Material", "Shader": "Groove"},
                               "Mesh": {"$type": "TubeMesh", "Radius": 0.01, "Path": [[0, 0, 0], [1, 0, 0]]}}}},
            {"name": "Box", "position": [3, 0, 0], "components": {"PrizeBox": {
               "ChallengeItemsRequired": ["/Line1:ChallengeItem", "/Line2:ChallengeItem"], "Screen": "Screen",
               "ScreenCollider": "Inside", "GrabbablePrize": "/Prize:KVRInteractableItem", "ScreenClosedHeight": 0, "ScreenOpenHeight": 0.4}},
             "children": [{"name": "Screen"},
                          {"name": "Inside", "components": {"BoxCollider": {"IsTrigger": true, "Size": [0.3, 0.3, 0.3]}}}]},
            {"name": "Prize", "template": "Assets/Kit/Controls/Ball", "position": [5, 0, 0], "components": {"Rigidbody": {"UseGravity": false}}})");
        Step();
        line1 = Find<ChallengeItem>("Line1");
        line2 = Find<ChallengeItem>("Line2");
        box = Find<PrizeBox>("Box");
        prize = Find<KVRInteractable>("Prize");
    }

    // The steps let the box's trigger notice that the prize has come or gone.
    void PutPrize(Vector3 at) {
        prize->GetComponent<Rigidbody>()->SetPosition(at);
        Step(2);
    }
    float ScreenHeight() const { return box->Screen->GetTransform().LocalPosition().y; }

    Ref<ChallengeItem> line1, line2;
    Ref<PrizeBox> box;
    Ref<KVRInteractable> prize;
};

TEST_F(PrizeBoxTest, TheScreenRisesAndThePrizeCanBeTakenOnlyWhileEveryLineIsMet) {
    // In a closed box the prize loses its grip, and the first line alone does not give it back.
    PutPrize({3.0f, 0.0f, 0.0f});
    ASSERT_TRUE(box->PrizeInScreen());
    EXPECT_FALSE(prize->CanBeGrabbed);
    line1->Satisfied.SetValue(true);
    Step(216);
    EXPECT_FALSE(prize->CanBeGrabbed);
    EXPECT_NEAR(ScreenHeight(), 0.0f, 0.01f);

    line2->Satisfied.SetValue(true);
    // The grip follows the line at once, without a step, whereas the screen needs time to travel.
    // The same holds below when a line is lost: the prize is locked while the screen is still up.
    EXPECT_TRUE(prize->CanBeGrabbed);
    Step(36);
    EXPECT_GT(ScreenHeight(), 0.1f) << "on its way up";
    // Ten seconds, for the screen to settle at its open height.
    Step(720);
    EXPECT_NEAR(ScreenHeight(), 0.4f, 0.02f);

    line1->Satisfied.SetValue(false);
    EXPECT_FALSE(prize->CanBeGrabbed);
    Step(720);
    EXPECT_NEAR(ScreenHeight(), 0.0f, 0.02f);
}

TEST_F(PrizeBoxTest, APrizeOutsideKeepsItsGripUntilItIsInTheOpenBox) {
    line1->Satisfied.SetValue(true);
    line2->Satisfied.SetValue(true);
    // The box opens and closes again while the prize is outside, which must leave the grip alone.
    line1->Satisfied.SetValue(false);
    EXPECT_TRUE(prize->CanBeGrabbed);
    // Taken away by hand, so that any grip found later must have come from the box. Opening it
    // gives none to a prize outside; entering the open box does.
    prize->CanBeGrabbed = false;
    line1->Satisfied.SetValue(true);
    EXPECT_FALSE(prize->CanBeGrabbed);
    PutPrize({3.0f, 0.0f, 0.0f});
    EXPECT_TRUE(prize->CanBeGrabbed);
    PutPrize({5.0f, 0.0f, 0.0f});
    EXPECT_FALSE(box->PrizeInScreen());
    // The prize has left, so closing the box no longer takes its grip.
    line2->Satisfied.SetValue(false);
    EXPECT_TRUE(prize->CanBeGrabbed);
}

TEST_F(PrizeBoxTest, TheWireFillsWhileItsLineIsMetAndDrainsWhenItIsNot) {
    const Ref<SignalWire> wire = Find<SignalWire>("Wire");
    // Reads what the wire passes on for drawing. If no such override exists the answer is -1,
    // which matches neither an empty nor a full wire, so the comparisons with Fill would fail.
    const auto shown = [&] {
        for (const auto& set : Find<MaterialPropertyOverride>("Wire")->MaterialOverrides)
            for (const auto& value : set.PropertyOverrides)
                if (value->PropertyName == "_Distance")
                    return value->FloatValue;
        return -1.0f;
    };
    Step(10);
    EXPECT_EQ(wire->Fill(), 0.0f);
    line1->Satisfied.SetValue(true);
    // Two seconds for the spring to bring the fill close to its goal, hence the tolerance. What is
    // shown must equal the fill exactly, wherever the spring stands.
    Step(144);
    EXPECT_NEAR(wire->Fill(), 1.0f, 0.02f);
    EXPECT_EQ(shown(), wire->Fill());
    line1->Satisfied.SetValue(false);
    Step(144);
    EXPECT_NEAR(wire->Fill(), 0.0f, 0.02f);
    EXPECT_EQ(shown(), wire->Fill());
}

}
}
