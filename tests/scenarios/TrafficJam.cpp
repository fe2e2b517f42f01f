#include "scenarios/TrafficJam.h"
#include "core/clock/LoopingManager.h"
#include "kappel/grabbables/KVRInteractable.h"
#include "kappel/hands/KVRHand.h"
#include "scenarios/Achievements.h"
#include "scenarios/Study.h"
#include "script/Cloning.h"
#include "script/Console.h"
#include "script/Harvesting.h"
#include "script/Rooms.h"
#include "script/Scenario.h"

namespace vessen::inline script {
namespace {

using enum ResourceFlavor;

constexpr std::array Spots{"Room/Bed/Left", "Room/Bed/Middle", "Room/Bed/Right"};
constexpr int LoopMeasures = 2;
/// The middle of the gap in the wall of crates, and where the player stands to reach through it.
constexpr Vector3 Gap{0.0f, 1.2f, -1.2f}, Stand{0.35f, 0.0f, -0.45f};

int LoopSteps() {
    return LoopMeasures * LoopingManager::FramesPerMeasure();
}

Ref<PluckPlant> PlantAt(std::string_view spot) {
    return PlantOn<PluckPlant>(Find<PlanterSpot>(spot));
}

/// Every room open but the Narrows, and the stockpile holds their price.
void BeginWithTheNarrowsShut(const std::filesystem::path& dataFolder) {
    BeginWithRoomShut(dataFolder, "TrafficJam", 30, "PluckPlantFruit");
}

/// In the Study, its second goal fed by hand for the key, which the console takes; then the ride, which pays for it.
Routine EarnTheNarrows(Player& player) {
    co_await WaitForRoom();
    co_await Ride(player, Study);
    co_await EnterRoom(player);
    co_await player.Right.Grab(Find("Room/KnifeRack/Knife"));
    co_await player.Right.Reach(player.Right.Position() + Axis::Up * 0.3f);
    co_await EarnTheStudysGoal(player, "Room/Goals/SecondGoal");
    co_await player.LookAt(Find("Room/Goals/SecondGoal/Case"));
    player.Shot("key");
    co_await FeedTheGoalsKey(player, "Room/Goals/SecondGoal/Case/Reward/Prize");
    co_await Ride(player, Narrows);
    ExpectEqual(Banked(PluckPlantFruit), 0, "the stockpile's pluck fruit once the price is paid");
}

/// Where the held fruit of each clone is, once a step for a loop: the closest that two come to each other in the gap.
Routine ClosestInTheGap(float* closest) {
    *closest = Infinity;
    const Bounds gap{Gap, {0.45f, 0.6f, 0.3f}};
    for (int step = 0; step < LoopSteps(); ++step) {
        std::vector<Vector3> inGap;
        for (const Ref<Assistant>& clone : CurrentRoom().Assistants())
            for (const Ref<KVRHand>& hand : clone->GetComponentsInChildren<KVRHand>())
                if (const Ref<KVRInteractable> held = hand->CurrentlyInteracting;
                    held && gap.Contains(held->GetTransform().Position()))
                    inGap.push_back(held->GetTransform().Position());
        for (size_t a = 0; a < inGap.size(); ++a)
            for (size_t b = a + 1; b < inGap.size(); ++b)
                *closest = std::min(*closest, Distance(inGap[a], inGap[b]));
        co_await WaitSteps(1);
    }
}

}

/// Through the middle of the gap to the plant, and back through it to the collector with the fruit.
Routine ReachThrough(Hand& hand, Ref<PluckPlant> plant, Ref<Component> collector) {
    co_await hand.Reach(Gap);
    co_await Pluck(hand, plant);
    co_await hand.Carry(Gap);
    co_await DropInto(hand, collector);
}

Routine BuildTheNarrowsMachine(Player& player) {
    const Ref<FruitCollector> collector = Find<FruitCollector>("Room/Collector");
    co_await ChooseLength(player, LoopMeasures);
    co_await player.WalkTo(Stand);
    co_await player.Face(Gap);
    for (const char* spot : Spots) {
        // Where each performance ends, so that the clone's loop closes on itself.
        co_await player.Right.Reach(Spot(collector->GetTransform().Find("Mouth")) + Axis::Up * 0.2f);
        if (!CurrentRoom().Assistants().empty())
            co_await WaitForLoopFrame(NewestClone(), LoopSteps() / 3);
        co_await Record(player, ReachThrough(player.Right, PlantAt(spot), collector));
    }
    co_await player.Right.Rest();
}

Routine EarnTheNarrowsGoal(Player& player) {
    const Ref<KVRInteractable> prize = Find<KVRInteractable>("Room/Goals/Goal/Case/Reward/Prize");
    const Spot goal = Spot(Find("Room/Goals/Goal/Mouth")) + Axis::Up * 0.1f;
    co_await ChooseLength(player, LoopMeasures);
    co_await player.WalkTo(Stand);
    co_await player.Face(Gap);
    // Back before the body, clear of the crates, where the lob ends and the loop begins again.
    const Vector3 before = player.HeadPosition() + Vector3(-0.25f, -0.35f, -0.3f);
    co_await player.Right.Reach(before);
    const auto reachAndLob = [&]() -> Routine {
        co_await player.Right.Reach(Gap);
        co_await Pluck(player.Right, PlantAt(Spots.back()));
        co_await player.Right.Carry(Gap);
        co_await player.Right.Carry(before);
        co_await player.Right.Throw(goal, 0.8f);
    };
    co_await Record(player, reachAndLob());
    co_await player.Right.Rest();
    co_await WaitUntil([prize] { return prize->CanBeGrabbed; }, "the Narrows' case to open", 90.0f);
}

VESSEN_SCENARIO(SolveTrafficJam, .Name = "solve-traffic-jam", .StartScene = MainScene,
                .Prepare = BeginWithTheNarrowsShut) {
    const AchievementLog achievements;
    co_await EarnTheNarrows(player);
    co_await EnterRoom(player);
    player.Shot("entrance");
    co_await BuildTheNarrowsMachine(player);

    co_await player.Teleport(Vector3(-0.9f, 0.0f, 0.6f));
    co_await player.LookAt(Gap);
    co_await Wait(30.0f);
    player.Shot("machine");
    float closest = 0.0f;
    co_await ClosestInTheGap(&closest);
    Expect(closest > 0.2f, fmt::format("the clones' fruit to keep apart in the gap, not {} m", closest));

    co_await MeetTheChallenge(player, achievements, "ChallengeTrafficJam", PluckPlantFruit, 180.0f);
}

}
