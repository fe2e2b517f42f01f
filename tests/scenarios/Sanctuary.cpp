/*
 * Builds fruit machines in the Sanctuary out of recorded clones and measures what they deliver.
 * The loop length is chosen first; then each helper puts the player in place, waits for ripe fruit
 * and records one clone, which goes on playing while the next is set up. One scenario counts what
 * reaches the collector for ten minutes; the other rides away and compares the stockpile's gain
 * with the measured rate, then checks that the bucket still takes both kinds.
 */
#include "scenarios/Sanctuary.h"
#include "core/harness/GameHarness.h"
#include "game/economy/FruitCollector.h"
#include "game/economy/Stockpile.h"
#include "game/goals/Challenges.h"
#include "scenarios/Slingshots.h"
#include "script/Cloning.h"
#include "script/Console.h"
#include "script/Gardening.h"
#include "script/Rooms.h"
#include "script/Scenario.h"

namespace vessen::inline script {
namespace {

using enum ResourceFlavor;

Ref<PluckPlant> PopPlant(std::string_view spot) {
    return PlantOn<PluckPlant>(Find<PlanterSpot>(fmt::format("Room/Bed/{}", spot)));
}

/// Round the bed of burrs, whose leaves catch a long arc, to shoot from the slingshot.
Routine ShootFrom(Player& player, std::string_view side) {
    if (Distance(player.Feet(), StandBehind(Slingshot(side))) > 3.0f)
        co_await player.Teleport(Vector3(0.0f, 0.0f, 0.6f));
    co_await ShootIntoTheBucket(player, Slingshot(side));
}

/// Picks a burr with each hand and tosses them, one after the other, before they boil.
Routine TossBurrs(Player& player) {
    co_await player.Teleport(Vector3(0.0f, 0.0f, 0.15f));
    co_await player.LookAt(PopPlant("Left")->FruitPosition);
    // The names cross because the bed is turned about: its right plant lies to the player's left.
    // Both hands are in place and both burrs ripe before the recording starts, so none of it is
    // spent waiting.
    co_await Together(player.Left.Reach(PopPlant("Right")->FruitPosition),
                      player.Right.Reach(PopPlant("Left")->FruitPosition));
    co_await WaitUntil([] { return PopPlant("Left")->IsRipe() && PopPlant("Right")->IsRipe(); }, "the burrs to ripen");
    // A lambda's captures stay in the lambda object, while a coroutine's parameters are kept in
    // its own frame, so what the recording needs is passed in rather than captured.
    co_await Record(player, [](Player& player) -> Routine {
        co_await Together(Pluck(player.Left, PopPlant("Right")), Pluck(player.Right, PopPlant("Left")));
        co_await player.Right.Reach(player.Right.Position() + Vector3(0.0f, 0.35f, 0.25f), 0.3f);
        co_await player.Right.Throw(Mouth(), 0.7f);
        // The left hand keeps its burr until the right has thrown, so the two come to the bucket
        // apart.
        co_await player.Left.Reach(player.Left.Position() + Vector3(0.0f, 0.35f, 0.25f), 0.3f);
        co_await player.Left.Throw(Mouth(), 0.7f);
        co_await Together(player.Left.Rest(), player.Right.Rest());
    }(player));
}

}

Routine BuildTheSanctuaryMachine(Player& player) {
    co_await ChooseLength(player, 2);
    co_await ShootFrom(player, "West");
    co_await ShootFrom(player, "East");
    co_await TossBurrs(player);
    co_await player.Teleport(Vector3(0.0f, 0.0f, 1.4f));
    co_await player.LookAt(Mouth() + Vector3(0.0f, -0.3f, 0.0f));
    co_await Together(player.Left.Rest(), player.Right.Rest());
}

Routine FeedTheSanctuaryGoal(Player& player, std::string_view name, float flight) {
    const Vector3 goal = Find(fmt::format("Room/Goals/{}/Mouth", name))->GetTransform().Position();
    // The bed is turned about, so its right plant is the western one.
    const bool west = goal.x < 0.0f;
    const std::string_view nearer = west ? "Right" : "Left";
    co_await ChooseLength(player, 2);
    // Behind the burr nearer the goal, clear of the slingshot's stump.
    co_await player.Teleport(Vector3(west ? -0.55f : 0.55f, 0.0f, 0.05f));
    co_await player.LookAt(PopPlant(nearer)->FruitPosition);
    co_await player.Right.Reach(PopPlant(nearer)->FruitPosition);
    co_await WaitUntil([=] { return PopPlant(nearer)->IsRipe(); }, "the burr to ripen");
    co_await Record(player, [](Player& player, Vector3 goal, std::string_view nearer, float flight) -> Routine {
        co_await Pluck(player.Right, PopPlant(nearer));
        co_await player.LookAt(goal);
        co_await player.Right.Reach(player.Right.Position() + Vector3(0.0f, 0.35f, 0.2f), 0.3f);
        co_await player.Right.Throw(goal, flight);
        // Brings the hand and the gaze back to the plant, where the hand was when the recording
        // began, so that the end of the loop meets its start.
        co_await player.Right.Reach(PopPlant(nearer)->FruitPosition, 0.6f);
        co_await player.LookAt(PopPlant(nearer)->FruitPosition);
    }(player, goal, nearer, flight));
}

VESSEN_SCENARIO(SolveSanctuary, .Name = "solve-sanctuary", .StartScene = MainScene, .Prepare = BeginWithRoomsOpen) {
    co_await WaitForRoom();
    co_await Ride(player, Sanctuary);
    co_await EnterRoom(player);
    player.Shot("entrance");
    co_await player.FlickTurn(4);
    co_await player.LookAt(Mouth());
    player.Shot("pool");
    co_await BuildTheSanctuaryMachine(player);

    const Ref<ChallengeGoalAchievement> challenge = Find<ChallengeGoalAchievement>("Room/Goals/Board");
    const Ref<OutputTracker> output = Find<OutputTracker>("Room/Collector");
    int delivered = 0;
    const ScopedSubscription count = output->ResourceGeneration.Subscribe(
        [&](const ResourceAmount& amount) { delivered += TruncateToInt(amount.Number); });
    co_await Wait(60.0f);
    player.Shot("machine");
    fmt::print("The machine delivered {} fruit in its first minute.\n", delivered);
    // The first minute lets the machine settle and is left out of the long count; the subscription
    // goes on adding to the same variable.
    delivered = 0;
    for (int second = 0; second < 600; ++second) {
        Expect(challenge->AreAllSatisfied(), fmt::format("the challenge to be met after {} s", second));
        co_await Wait(1.0f);
    }
    fmt::print("The machine delivered {} fruit in ten minutes.\n", delivered);
    // Two slung drops and two burrs make four fruit in each loop of 4 s, and ten minutes hold 150
    // loops, hence 600. A single fruit missed or extra fails.
    ExpectEqual(delivered, 600, "the fruit of ten minutes");
}

}

namespace vessen::inline script {

// The Sanctuary banks by itself: what it makes while the player is away reaches the stockpile, and its bucket, which
// holds nothing, goes on taking both of the room's fruit after the ride back.
VESSEN_SCENARIO(SanctuaryAway, .Name = "sanctuary-away", .StartScene = MainScene, .Prepare = BeginWithRoomsOpen) {
    constexpr float Away = 40.0f;  // s
    co_await WaitForRoom();
    co_await Ride(player, Sanctuary);
    co_await EnterRoom(player);
    co_await player.FlickTurn(4);
    co_await BuildTheSanctuaryMachine(player);
    co_await Wait(20.0f);
    co_await GoToLift(player);
    co_await WaitUntil([] { return Console().ReadyToChangePlatforms(); }, "the analysis", 60.0f);
    const Platform::BackgroundData& record = PlatformManager::Instance()->GetFromName(Sanctuary)->Background;
    Expect(record.GeneratedRate.has_value(), "a measured rate");
    // The room makes two kinds, and is measured in the one that it delivered most of lately.
    const auto fruit = [] {
        return Stockpile::Instance().GetResourceNumberFloat(WaterPlantFruit) +
               Stockpile::Instance().GetResourceNumberFloat(PopPlantFruit);
    };

    // Away for the stay in the Study and for some of the two rides.
    const float before = fruit(), leaving = GameHarness::FixedTime();
    co_await Ride(player, Study);
    co_await Wait(Away);
    // Copied after the stay and before the ride back: the record refers to the platform's own
    // data, so a later measurement could change the rate that the comparison uses.
    const ResourceRate rate = *record.GeneratedRate;
    co_await Ride(player, Sanctuary);
    const float longest = GameHarness::FixedTime() - leaving;
    const Ref<FruitCollector> collector = Find<FruitCollector>("Room/Collector");
    const float banked = fruit() - before;
    fmt::print("Measured at {}, away {} to {:.1f} s: the stockpile gained {} and the bucket holds [{}].\n",
               rate.ToString(), Away, longest, banked, collector->Resources.GetRichTextString());
    // The stay alone sets the least gain, and the time from before the ride out to after the ride
    // back sets the most. At 0.33 a second and 55 s in all, the gain must lie between 13, rounded
    // down from 13.2, and 18.15.
    Expect(banked >= std::floor(rate.RatePerSecond * Away) && banked <= rate.RatePerSecond * longest,
           "what the room made while away, banked");
    Expect(collector->Resources.IsEmpty(), "an empty bucket");

    // An entry appears when a flavor first arrives, so the size of the map is the number of kinds
    // taken.
    std::map<ResourceFlavor, int> delivered;
    const ScopedSubscription count = collector->Output->ResourceGeneration.Subscribe(
        [&](const ResourceAmount& amount) { delivered[amount.Flavor] += TruncateToInt(amount.Number); });
    co_await EnterRoom(player);
    co_await Wait(30.0f);
    player.Shot("back");
    fmt::print("In 30 s back, the bucket took {} kinds of fruit.\n", delivered.size());
    ExpectEqual(delivered.size(), size_t{2}, "both of the room's fruit taken");
}

}
