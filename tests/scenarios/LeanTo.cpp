#include "scenarios/LeanTo.h"
#include "game/bonding/Knife.h"
#include "game/plants/CutPlant.h"
#include "kappel/controls/KVRLever.h"
#include "kappel/grabbables/KVRInteractable.h"
#include "scenarios/Achievements.h"
#include "scenarios/Plants.h"
#include "script/Cloning.h"
#include "script/Harvesting.h"
#include "script/Rooms.h"
#include "script/Scenario.h"

namespace vessen::inline script {
namespace {

using enum ResourceFlavor;

/// Where the player stands, before the bed and the collector, with the knife's block beside.
constexpr Vector3 Stand{0.0f, 0.0f, -0.2f};

Ref<CutPlant> PlantAt(std::string_view side) {
    return PlantOn<CutPlant>(Find<PlanterSpot>(fmt::format("Room/Bed/{}", side)));
}

/// The whole loop of the one clone that the room needs: the knife off its block, both plants cut into the other hand
/// and each fruit sent on, and the knife let go and called back to its block by the lever, for the next loop.
Routine CutBoth(Player& player, std::function<Routine()> sendOn) {
    const Ref<KnifeSpawner> rack = Find<KnifeSpawner>("Room/KnifeRack");
    co_await player.Right.Grab(rack->Knife, 0.2f);
    co_await player.Right.Reach(player.Right.Position() + Axis::Up * 0.3f, 0.25f);
    for (const char* side : {"Left", "Right"}) {
        co_await CutIntoTheOtherHand(player, PlantAt(side));
        co_await sendOn();
    }
    co_await player.Right.Release();
    co_await player.Right.Pull(rack->Lever, 0.3f);
}

Routine RecordTheCutter(Player& player, std::function<Routine()> sendOn) {
    co_await ChooseLength(player, 4);
    co_await player.WalkTo(Stand);
    co_await player.Face(Spot(Find("Room/Bed")) + Axis::Up);
    co_await player.Right.Reach(Spot(Find<KnifeSpawner>("Room/KnifeRack")->Knife) + Axis::Up * 0.1f);
    co_await Record(player, CutBoth(player, sendOn));
    co_await player.Right.Rest();
}

}

Routine BuildTheLeanTosMachine(Player& player) {
    const Ref<FruitCollector> collector = Find<FruitCollector>("Room/Collector");
    co_await RecordTheCutter(player, [&player, collector] { return DropInto(player.Left, collector); });
}

Routine EarnTheLeanTosGoal(Player& player) {
    const Ref<KVRInteractable> prize = Find<KVRInteractable>("Room/Goals/Goal/Case/Reward/Prize");
    const Spot goal = Spot(Find("Room/Goals/Goal/Mouth")) + Axis::Up * 0.1f;
    co_await RecordTheCutter(player, [&player, goal] { return player.Left.Throw(goal, 0.8f); });
    co_await WaitUntil([prize] { return prize->CanBeGrabbed; }, "the Lean-to's case to open", 90.0f);
}

VESSEN_SCENARIO(SolveLeanTo, .Name = "solve-lean-to", .StartScene = MainScene, .Prepare = BeginWithRoomsOpen) {
    const AchievementLog achievements;
    co_await WaitForRoom();
    co_await Ride(player, LeanTo);
    co_await EnterRoom(player);
    player.Shot("entrance");

    co_await BuildTheLeanTosMachine(player);
    co_await player.Teleport(Vector3(0.6f, 0.0f, 0.9f));
    co_await player.LookAt(Find("Room/Bed"));
    co_await Wait(30.0f);
    player.Shot("machine");

    co_await MeetTheChallenge(player, achievements, "ChallengeBadgertails2", CutPlantFruit, 60.0f);
}

}
