#include "scenarios/Hothouse.h"
#include "game/economy/FruitCollector.h"
#include "game/economy/Resource.h"
#include "scenarios/Achievements.h"
#include "script/Cloning.h"
#include "script/Harvesting.h"
#include "script/Rooms.h"
#include "script/Scenario.h"

namespace vessen::inline script {
namespace {

using enum ResourceFlavor;

constexpr int LoopMeasures = 2;
/// Where each of the three clones stands, as it takes the burrs: by the bed, between the dishes, and between the second
/// dish and the collector.
constexpr Vector3 ByTheBed{-2.0f, 0.0f, -1.3f}, Between{0.0f, 0.0f, -0.75f}, ByTheCollector{1.85f, 0.0f, -1.3f};

Ref<PluckPlant> PlantAt(std::string_view spot) {
    return PlantOn<PluckPlant>(Find<PlanterSpot>(fmt::format("Room/Bed/{}", spot)));
}

/// The dish's two cups, the first for the left hand: each hand takes the cup on its own side along the dish, and the
/// left the nearer one when neither is.
std::pair<Vector3, Vector3> CupsFor(const Player& player, std::string_view dish) {
    const Vector3 left = Find(fmt::format("Room/{}/Left", dish))->GetTransform().Position(),
                  right = Find(fmt::format("Room/{}/Right", dish))->GetTransform().Position();
    const Vector3 along = right - left;
    if (Dot(player.Left.Position(), along) <= Dot(player.Right.Position(), along))
        return {left, right};
    return {right, left};
}

bool Holds(std::string_view dish, std::string_view cup) {
    const Vector3 at = Find(fmt::format("Room/{}/{}", dish, cup))->GetTransform().Position();
    return std::ranges::any_of(FindObjectsOfType<Resource>(), [&](const Ref<Resource>& burr) {
        return burr->Flavor == PopPlantFruit && Distance(burr->GetTransform().Position(), at) < 0.08f;
    });
}

Routine BothBurrsIn(std::string_view dish) {
    co_await WaitUntil([=] { return Holds(dish, "Left") && Holds(dish, "Right"); }, "a burr in each cup", 8.0f);
}

/// Sets what each hand holds in the cup of its own side, and lets go.
Routine SetDown(Player& player, std::string_view dish) {
    const auto [left, right] = CupsFor(player, dish);
    co_await Together(player.Left.Carry(left + Axis::Up * 0.03f), player.Right.Carry(right + Axis::Up * 0.03f));
    co_await Together(player.Left.Release(), player.Right.Release());
    co_await Together(player.Left.Reach(player.Left.Position() + Axis::Up * 0.15f, 0.2f),
                      player.Right.Reach(player.Right.Position() + Axis::Up * 0.15f, 0.2f));
}

/// Turns to the dish, and takes a burr from it in each hand.
Routine TakeUp(Player& player, std::string_view dish) {
    co_await player.LookAt(Find(fmt::format("Room/{}", dish)), 0.4f);
    const auto [left, right] = CupsFor(player, dish);
    co_await Together(player.Left.Grab(left), player.Right.Grab(right));
}

/// Each clone takes the burrs on a stretch of the path: a step along it from where it took them, and back.
constexpr Vector3 Stretch{0.55f, 0.0f, 0.0f};

Routine PickAndPass(Player& player) {
    const Vector3 feet = player.Feet();
    co_await Together(Pluck(player.Left, PlantAt("Left")), Pluck(player.Right, PlantAt("Right")));
    co_await player.LookAt(Find("Room/FirstDish"), 0.4f);
    co_await player.WalkTo(feet + Stretch);
    co_await SetDown(player, "FirstDish");
    co_await player.WalkTo(feet);
}

/// Facing the glass between the dishes, it moves both burrs across in front of it.
Routine CarryOn(Player& player) {
    co_await TakeUp(player, "FirstDish");
    co_await player.LookAt(Find("Room/SecondDish"), 0.3f);
    co_await SetDown(player, "SecondDish");
}

/// Between the second dish and the collector, it reaches out to each in turn.
Routine Bank(Player& player) {
    const Ref<FruitCollector> collector = Find<FruitCollector>("Room/Collector");
    co_await TakeUp(player, "SecondDish");
    co_await player.LookAt(collector, 0.3f);
    const Vector3 mouth = collector->GetTransform().Find("Mouth")->Position() + Axis::Up * 0.2f;
    const Vector3 apart = Normalized(Cross(Axis::Up, mouth - player.HeadPosition())) * 0.07f;
    co_await Together(player.Left.Carry(mouth - apart), player.Right.Carry(mouth + apart));
    co_await Together(player.Left.Release(), player.Right.Release());
}

}

Routine BuildTheHothouseMachine(Player& player) {
    co_await ChooseLength(player, LoopMeasures);
    co_await player.Teleport(ByTheBed);
    co_await player.LookAt(PlantAt("Left")->FruitPosition);
    co_await Together(player.Left.Reach(PlantAt("Left")->FruitPosition),
                      player.Right.Reach(PlantAt("Right")->FruitPosition));
    co_await Record(player, PickAndPass(player));

    // Beside the dishes, which stand on the path.
    co_await player.Teleport(Vector3(-1.0f, 0.0f, -0.2f));
    co_await player.Teleport(Between);
    co_await player.LookAt(Find("Room/FirstDish"));
    co_await BothBurrsIn("FirstDish");
    co_await Record(player, CarryOn(player));

    co_await player.Teleport(Vector3(0.4f, 0.0f, 0.3f));
    co_await player.Teleport(Vector3(1.85f, 0.0f, -0.3f));
    co_await player.WalkTo(ByTheCollector);
    co_await player.LookAt(Find("Room/SecondDish"));
    co_await BothBurrsIn("SecondDish");
    co_await Record(player, Bank(player));
    co_await Together(player.Left.Rest(), player.Right.Rest());
}

VESSEN_SCENARIO(SolvePopPlant, .Name = "solve-pop-plant", .StartScene = MainScene, .Prepare = BeginWithRoomsOpen) {
    const AchievementLog achievements;
    co_await WaitForRoom();
    co_await Ride(player, Hothouse);
    co_await EnterRoom(player);
    player.Shot("entrance");
    co_await BuildTheHothouseMachine(player);

    co_await player.Teleport(Vector3(0.0f, 0.0f, 0.9f));
    co_await player.LookAt(Find("Room/FirstDish"));
    co_await Wait(20.0f);
    player.Shot("machine");
    co_await MeetTheChallenge(player, achievements, "ChallengePopPlant", PopPlantFruit, 120.0f);
}

}
