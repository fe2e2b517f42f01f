#include "scenarios/Frog.h"

#include "core/harness/GameHarness.h"
#include "core/serialization/SaveManager.h"
#include "engine/animation/Animator.h"
#include "game/beasts/FrogBeast.h"
#include "game/dialogue/DialogueSceneAsset.h"
#include "game/economy/Resource.h"
#include "game/economy/TollBooth.h"
#include "game/goals/DrainGauge.h"
#include "game/plants/PluckPlant.h"
#include "game/story/BalconyRadio.h"
#include "game/timeline/FixedUpdatePlayableDirector.h"
#include "scenarios/Balcony.h"
#include "script/Cloning.h"
#include "script/Gardening.h"
#include "script/Harvesting.h"
#include "script/Rooms.h"
#include "script/Scenario.h"

namespace vessen::inline script {
namespace {

constexpr std::string_view Roots = "Platform_Act1_Frog";
const std::string Beast = "Room/FrogBeast";

/// Every room open, the frog's among them, and enough in the bank for its primer.
void BeginWithThePrimerInTheBank(const std::filesystem::path& dataFolder) {
    const std::array saved{
        std::string_view(R"("Stockpile/Resources": "[{\"Number\":30,\"Flavor\":\"PluckPlantFruit\"}]")")};
    BeginWithRoomsOpen(dataFolder, saved);
}

FrogBeast& Frog() {
    return *Find<FrogBeast>(Beast);
}
int Stage() {
    return Frog().BeastAnimator->GetInteger("Stage");
}
bool ActTwoShut() {
    return SaveManager::Instance()->CurrentSaveState.GetGlobal<bool>("FrogBeastIncomplete").value_or(true);
}
bool Queued(std::string_view identifier) {
    return std::ranges::any_of(Radio().Queue(), [identifier](const BalconyRadio::RadioScene& scene) {
        return scene.Scene->Identifier == identifier;
    });
}

/// Between the right-hand bed and the frog's mouth, facing the frog.
Routine StandByTheMouth(Player& player) {
    if (constexpr Vector3 place{0.8f, 0.0f, -1.35f}; Distance(player.Feet(), place) > 0.2f)
        co_await player.Teleport(place);
    co_await player.Face(Find(Beast + "/Mouth"));
}

Routine LookAtTheFrog(Player& player) {
    co_await player.Teleport(Vector3(-0.6f, 0.0f, 0.6f));
    co_await player.Face(Find(Beast + "/Body/Head"));
    co_await player.LookAt(Find(Beast + "/Body/Head")->GetTransform().Position() + Vector3(0.0f, 0.3f, 0.0f));
}

/// One hand's share of a loop: at each moment after `start`, it plucks the plant's fruit and lobs it into the mouth.
/// A plant ripens again 2 s after it is plucked, so each is picked no more often than every 2.6 s.
Routine PitchFrom(Hand& hand, std::string spot, float start, std::array<float, 3> moments) {
    const Ref<PluckPlant> plant = PlantOn<PluckPlant>(Find<PlanterSpot>(spot));
    const Vector3 rest = hand.Position();
    for (const float moment : moments) {
        co_await WaitUntil([=] { return GameHarness::FixedTime() >= start + moment; }, "the moment to pluck", 8.0f);
        co_await Pluck(hand, plant);
        co_await hand.Throw(Find(Beast + "/Mouth"), 0.45f);
        if (moment != moments.back())
            co_await hand.Reach(rest, 0.3f);
    }
}

/// A clone's loop of 8 s beside one plant or between two, each hand at its own plant: with two, the hands take turns,
/// so that the clone lobs a fruit every 1.3 s or so. An empty spot leaves that hand be.
struct Pitcher {
    std::string RightSpot, LeftSpot;
};

Routine Pitch(Player& player, Pitcher pitcher) {
    const float start = GameHarness::FixedTime();
    const auto pitch = [&](Hand& hand, std::string spot, std::array<float, 3> moments) -> Routine {
        return spot.empty() ? Wait(0.0f) : PitchFrom(hand, std::move(spot), start, moments);
    };
    co_await Together(pitch(player.Right, pitcher.RightSpot, {0.0f, 2.6f, 5.2f}),
                      pitch(player.Left, pitcher.LeftSpot, {1.3f, 3.9f, 6.5f}));
}

/// Where a pitcher stands: a step from its plants towards the middle of the room, facing the frog's mouth.
Routine StandToPitch(Player& player, const Pitcher& pitcher) {
    Vector3 plants{};
    int count = 0;
    for (const std::string& spot : {pitcher.RightSpot, pitcher.LeftSpot})
        if (!spot.empty()) {
            plants += Find(spot)->GetTransform().Position();
            ++count;
        }
    plants /= static_cast<float>(count);
    co_await player.Teleport(Vector3(plants.x * 0.55f, 0.0f, plants.z + 0.35f));
    co_await player.Face(Find(Beast + "/Mouth"));
}

}

Routine WakeTheFrog(Player& player) {
    const Ref<TollBooth> primer = Find<TollBooth>("Room/Primer");
    co_await player.Teleport(Vector3(1.7f, 0.0f, 0.75f));
    co_await player.Face(primer->Lever);
    co_await player.Right.Pull(primer->Lever);
    co_await WaitUntil([] { return Frog().CurrentStep() == FrogBeast::Step::WheelOpen; }, "the primer to wake it",
                       5.0f);
    co_await Wait(2.0f);
}

Routine FeedTheFrogByClones(Player& player) {
    co_await StandByTheMouth(player);
    if (Cloning().MeasuresToRecord != 2)
        co_await ChooseLength(player, 2);
    co_await Record(player, Deliver(player.Right, "Room/RightBed/Right", Beast));
    const Ref<Assistant> first = NewestClone();
    co_await WaitForLoopFrame(first, StepsFor(2.0f));
    co_await Record(player, Deliver(player.Right, "Room/RightBed/Middle", Beast));
    co_await player.Teleport(Vector3(-0.6f, 0.0f, 0.3f));
    co_await WaitUntil([] { return Frog().IsComplete(); }, "a fruit every 2 s to fill the gauge", 60.0f);
}

VESSEN_SCENARIO(SolveFrog, .Name = "frog", .StartScene = MainScene, .Prepare = BeginWithThePrimerInTheBank) {
    co_await WaitForRoom();
    co_await GoToLift(player);
    player.Shot("globe");
    co_await Ride(player, Roots);
    co_await EnterRoom(player);
    player.Shot("entrance");
    Expect(ActTwoShut(), "act two to be shut while the frog sleeps");
    ExpectEqual(Stage(), 1, "the sleeping frog's stage");
    co_await LookAtTheFrog(player);
    player.Shot("asleep");

    co_await WakeTheFrog(player);
    ExpectEqual(Stage(), 4, "the open frog's stage");
    co_await LookAtTheFrog(player);
    player.Shot("awake");

    // By hand, a fruit every 6 s: too slow, however long it goes on.
    const DrainGauge& gauge = *Frog().Gauge;
    co_await StandByTheMouth(player);
    for (int fruit = 0; fruit < 8; ++fruit)
        co_await Together(Deliver(player.Right, "Room/RightBed/Right", Beast), Wait(6.0f));
    Expect(!gauge.GoalMet() && gauge.FillAmount < 0.9f, "a fruit every 6 s to leave the gauge short");
    Expect(gauge.FillAmount > 0.3f, "a fruit every 6 s to count");
    fmt::print("A fruit every 6 s filled the gauge to {:.2f}.\n", gauge.FillAmount);

    // Two clones, half a loop apart: a fruit every 2 s.
    co_await FeedTheFrogByClones(player);
    const float solved = GameHarness::FixedTime();
    Expect(!ActTwoShut(), "act two to open");
    ExpectEqual(Stage(), 6, "the full frog's stage");
    co_await Wait(1.0f);
    co_await LookAtTheFrog(player);
    player.Shot("full");

    co_await WaitUntil([] { return Queued("act1_bridge_1"); }, "the bridge's call", 20.0f);
    ExpectNear(GameHarness::FixedTime() - solved, 13.0f, 0.1f, "the seconds from the frog to the call");
    Expect(Calling(), "the radio to ring");
    co_await AnswerTheBridge(player, "act1_bridge_1", "act1_bridge_2");
}

/// Four clones, two of them between two plants and taking turns with their hands, lob the frog a fruit every 0.44 s. It
/// counts them at its own pace, and they fill the gauge.
VESSEN_SCENARIO(FeedTheFrogFast, .Name = "frog-fast", .StartScene = MainScene, .Prepare = BeginWithThePrimerInTheBank) {
    co_await WaitForRoom();
    co_await GoToLift(player);
    co_await Ride(player, Roots);
    co_await EnterRoom(player);
    co_await WakeTheFrog(player);
    co_await LookAtTheFrog(player);

    // Facing the mouth, a pitcher's right hand is on the side of the room's left.
    const std::array<Pitcher, 4> pitchers{Pitcher{"Room/RightBed/Middle", "Room/RightBed/Right"},
                                          Pitcher{"Room/LeftBed/Left", "Room/LeftBed/Middle"},
                                          Pitcher{"", "Room/RightBed/Left"}, Pitcher{"Room/LeftBed/Right", ""}};
    std::vector<Ref<PluckPlant>> plants;
    for (const Pitcher& pitcher : pitchers)
        for (const std::string& spot : {pitcher.RightSpot, pitcher.LeftSpot})
            if (!spot.empty())
                plants.push_back(PlantOn<PluckPlant>(Find<PlanterSpot>(spot)));

    co_await ChooseLength(player, 4);
    Ref<Assistant> first;
    for (size_t pitcher = 0; pitcher < pitchers.size(); ++pitcher) {
        co_await StandToPitch(player, pitchers[pitcher]);
        if (first)
            co_await WaitForLoopFrame(first, StepsFor(0.33f * static_cast<float>(pitcher)));
        co_await Record(player, Pitch(player, pitchers[pitcher]));
        if (!first)
            first = NewestClone();
    }
    co_await player.Teleport(Vector3(-0.6f, 0.0f, 0.6f));
    player.Shot("pitching");

    // Every fruit plucked is one thrown; those that missed lie about.
    int plucked = 0;
    std::vector<bool> ripe;
    for (const Ref<PluckPlant>& plant : plants)
        ripe.push_back(plant->IsRipe());
    const auto tally = [&] {
        for (size_t i = 0; i < plants.size(); ++i) {
            const bool now = plants[i]->IsRipe();
            plucked += ripe[i] && !now;
            ripe[i] = now;
        }
    };
    const float from = GameHarness::FixedTime();
    co_await WaitUntil(
        [&] {
            tally();
            return GameHarness::FixedTime() - from >= 16.0f;
        },
        "two loops of pitching", 20.0f);
    const int missed =
        static_cast<int>(std::ranges::count_if(FindObjectsOfType<Resource>(), [&](const Ref<Resource>& fruit) {
            return fruit->Flavor == ResourceFlavor::PluckPlantFruit &&
                   std::ranges::none_of(plants, [&](const Ref<PluckPlant>& plant) {
                       return plant->Fruit() && &plant->Fruit()->GetGameObject() == &fruit->GetGameObject();
                   });
        }));
    const float interval = 16.0f / static_cast<float>(std::max(plucked - missed, 1));
    fmt::print("In 16 s, {} fruit were lobbed, one every {:.2f} s, and {} missed: one eaten every {:.2f} s.\n", plucked,
               16.0f / static_cast<float>(std::max(plucked, 1)), missed, interval);
    Expect(interval <= 0.5f, "a fruit every 0.5 s or faster");
    co_await WaitUntil([] { return Frog().IsComplete(); }, "a fruit every 0.5 s to fill the gauge", 60.0f);
    ExpectEqual(Stage(), 6, "the full frog's stage");
    player.Shot("full");
}

}
