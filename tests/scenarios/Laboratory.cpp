#include "scenarios/Laboratory.h"
#include "core/harness/GameHarness.h"
#include "game/bonding/Knife.h"
#include "game/economy/Resource.h"
#include "kappel/grabbables/KVRInteractable.h"
#include "scenarios/Achievements.h"
#include "scenarios/Plants.h"
#include "script/Cloning.h"
#include "script/Cooking.h"
#include "script/Harvesting.h"
#include "script/Rooms.h"
#include "script/Scenario.h"

namespace vessen::inline script {
namespace {

using enum ResourceFlavor;
using End = BonderToothpick::End;

constexpr int LoopMeasures = 4;
/// Where each clone stands: at the oven's counter, by the knife and the dish, and before the bench's toothpicks.
constexpr Vector3 AtTheOven{1.4f, 0.0f, 2.35f}, Cutting{1.75f, 0.0f, 0.95f}, Bonding{1.35f, 0.0f, 0.0f};
/// Where the bonding clone steps to, within reach of the still's pot and its lever.
constexpr Vector3 ByTheStill{0.95f, 0.0f, -0.45f};

template <class T = PluckPlant>
Ref<T> PlantAt(std::string_view spot) {
    return PlantOn<T>(Find<PlanterSpot>(fmt::format("Room/{}", spot)));
}

Ref<BonderToothpick> ToothpickAt(std::string_view stand) {
    return Find<BonderToothpick>(fmt::format("Room/{}/Toothpicks", stand));
}

Ref<TransmutationStation> Oven() {
    return Find<TransmutationStation>("Room/Oven");
}

Ref<TransmutationStation> Still() {
    return Find<TransmutationStation>("Room/Cooker");
}

/// The dish's left cup takes the oven's tart, its right the cutter's fruit.
Vector3 Cup(std::string_view side) {
    return Find(fmt::format("Room/TartDish/{}", side))->GetTransform().Position();
}

bool InCup(ResourceFlavor kind, std::string_view side) {
    return std::ranges::any_of(FindObjectsOfType<Resource>(), [&](const Ref<Resource>& fruit) {
        return fruit->Flavor == kind && Distance(fruit->GetTransform().Position(), Cup(side)) < 0.1f;
    });
}

/// Two pluck fruit on a toothpick, into the oven, and its lever: a tart lands in the dish's left cup.
Routine Bake(Player& player) {
    co_await Together(Pluck(player.Left, PlantAt("Pastry/Bed/Left")), Pluck(player.Right, PlantAt("Pastry/Bed/Right")));
    const Ref<BonderToothpick> toothpick = ToothpickAt("Pastry");
    co_await Skewer(player.Right, toothpick, End::Right);
    co_await Skewer(player.Left, toothpick, End::Left);
    co_await player.Left.Release();
    co_await DropInto(player.Right, Oven());
    co_await player.Right.Pull(Oven()->Lever);
}

/// The knife off its block, a cut fruit into the left hand and so into the dish's right cup, and the knife let go over
/// its block and called back.
Routine CutIntoTheDish(Player& player) {
    const Ref<KnifeSpawner> rack = Find<KnifeSpawner>("Room/KnifeRack");
    co_await CutWithTheRacksKnife(player, rack, PlantAt<CutPlant>("Bench/Bed/Left"));
    // Up from beneath the plant, and down into the cup from above, clear of the dish's tray.
    co_await player.Left.Reach(player.Left.Position() + Axis::Up * 0.3f, 0.25f);
    co_await player.Left.Carry(Cup("Right") + Axis::Up * 0.15f);
    co_await player.Left.Carry(Cup("Right") + Axis::Up * 0.03f, 0.15f);
    co_await player.Left.Release();
    co_await player.Left.Reach(player.Left.Position() + Axis::Up * 0.12f, 0.2f);
    co_await CallTheKnifeBack(player, rack);
}

/// The cut fruit from the dish and a pluck fruit on one toothpick; the pair moved on beyond the right end of the next,
/// and its cut fruit put there; the tart from the dish on that one's left end; and the row cooked.
Routine BondAndCook(Player& player) {
    co_await Together(player.Left.Grab(Cup("Right"), 0.4f), Pluck(player.Right, PlantAt("Bench/Bed/Right")));
    co_await BondARowOfThree(player, "Room/Bench/Toothpicks", [] { return Spot(Cup("Left")); });
    co_await player.WalkTo(ByTheStill);
    co_await DropInto(player.Right, Still());
    co_await player.Right.Pull(Still()->Lever);
}

}

// The cutter's fruit comes a second before each tart, and the bonding begins with the tart.
Routine BuildTheLaboratorysMachine(Player& player) {
    co_await ChooseLength(player, LoopMeasures);
    // Round the oven, which stands between the middle and its counter.
    co_await player.Teleport(Vector3(0.3f, 0.0f, 2.9f));
    co_await player.Teleport(AtTheOven);
    co_await player.LookAt(ToothpickAt("Pastry"));
    co_await Together(player.Left.Reach(PlantAt("Pastry/Bed/Left")->FruitPosition),
                      player.Right.Reach(PlantAt("Pastry/Bed/Right")->FruitPosition));
    co_await Record(player, Bake(player));
    co_await Together(player.Left.Rest(), player.Right.Rest());
    co_await WaitUntil([] { return InCup(CookedPluckPlantFruit, "Left"); }, "a tart in the dish", 20.0f);
    const double tartLands = GameHarness::FixedTime();

    co_await player.Teleport(Vector3(0.3f, 0.0f, 2.9f));
    co_await player.Teleport(Vector3(0.3f, 0.0f, 0.6f));
    co_await player.WalkTo(Cutting);
    co_await player.LookAt(PlantAt<CutPlant>("Bench/Bed/Left"));
    co_await player.Right.Reach(Spot(Find<KnifeSpawner>("Room/KnifeRack")->Knife) + Axis::Up * 0.1f);
    co_await WaitUntil([] { return InCup(CookedPluckPlantFruit, "Left"); }, "a tart in the dish", 20.0f);
    co_await Wait(3.0f);
    co_await Record(player, CutIntoTheDish(player));
    co_await Together(player.Left.Rest(), player.Right.Rest());

    co_await player.WalkTo(Vector3(0.3f, 0.0f, 0.6f));
    co_await player.Teleport(Bonding);
    co_await player.LookAt(Find("Room/Bench/Toothpicks"));
    co_await Together(player.Left.Reach(Cup("Right") + Axis::Up * 0.1f),
                      player.Right.Reach(PlantAt("Bench/Bed/Right")->FruitPosition));
    co_await WaitUntil([] { return InCup(CutPlantFruit, "Right"); }, "the cut fruit", 20.0f);
    // At the next landing of a tart.
    const double loop = LoopMeasures * 2.0;
    const double next = tartLands + std::ceil((GameHarness::FixedTime() - tartLands) / loop) * loop;
    co_await WaitUntil([=] { return GameHarness::FixedTime() >= next; }, "the next tart", 10.0f);
    co_await Record(player, BondAndCook(player));
    co_await Together(player.Left.Rest(), player.Right.Rest());
}

Routine EarnTheLaboratorysGoal(Player& player) {
    const TransmutationStation& still = *Still();
    const float angle = still.LaunchAngle * DegToRad;
    const Vector3 velocity =
        (Axis::Up * std::sin(angle) + still.GetTransform().Forward() * std::cos(angle)) * still.LaunchVelocity;
    // On the collector's side of the still, out of the other clones' way, with the spout within the left hand's reach.
    co_await player.Teleport(Vector3(-0.4f, 0.0f, 0.6f));
    co_await player.Teleport(Vector3(-0.65f, 0.0f, -0.35f));
    co_await player.LookAt(still.OutputSpawnLocation);
    co_await CatchAndLob(player, {still.OutputSpawnLocation, velocity}, MedicineA, LoopMeasures * 2.0 - 0.7,
                         Spot(Find("Room/Goals/Goal/Mouth")) + Axis::Up * 0.1f);
    co_await WaitUntil([] { return Find<KVRInteractable>("Room/Goals/Goal/Case/Reward/Prize")->CanBeGrabbed; },
                       "the Laboratory's case to open", 150.0f);
}

Routine BondARowOfThree(Player& player, std::string toothpicks, std::function<Spot()> third) {
    const Ref<BonderToothpick> first = Find<BonderToothpick>(toothpicks);
    const Vector3 left = first->FruitPositionLeft->Position(), right = first->FruitPositionRight->Position();
    const Vector3 outward = first->GetTransform().Right();
    co_await Skewer(player.Left, first, End::Left);
    co_await Skewer(player.Right, first, End::Right);
    // Clear of the stand, where the next toothpick comes a second after the first was bonded.
    const Vector3 beyond = right + outward * 0.13f - left;
    co_await Together(player.Left.Reach(player.Left.Position() + beyond, 0.35f),
                      player.Right.Reach(player.Right.Position() + beyond, 0.35f));
    co_await WaitUntil([&] { return static_cast<bool>(Find(toothpicks)->GetComponentInChildren<BonderToothpick>()); },
                       "the next toothpick", 1.0f);
    const Ref<BonderToothpick> next = Find<BonderToothpick>(toothpicks);
    const Vector3 onto = outward * -0.1f;
    co_await Together(player.Left.Reach(player.Left.Position() + onto, 0.15f),
                      player.Right.Reach(player.Right.Position() + onto, 0.15f));
    co_await player.Left.Release();
    co_await player.Left.Grab(third(), 0.45f);
    co_await player.Left.Reach(player.Left.Position() + Axis::Up * 0.12f, 0.15f);
    co_await Skewer(player.Left, next, End::Left);
    co_await player.Left.Release();
}

VESSEN_SCENARIO(SolveLaboratory, .Name = "solve-laboratory", .StartScene = MainScene, .Prepare = BeginWithRoomsOpen) {
    const AchievementLog achievements;
    co_await WaitForRoom();
    co_await Ride(player, Laboratory);
    co_await EnterRoom(player);
    player.Shot("entrance");
    co_await BuildTheLaboratorysMachine(player);

    co_await player.Teleport(Vector3(-0.4f, 0.0f, 0.6f));
    co_await player.LookAt(Find("Room/Bench/Toothpicks"));
    co_await Wait(24.0f);
    player.Shot("machine");
    co_await MeetTheChallenge(player, achievements, "ChallengeLaboratory", MedicineA, 30.0f);
}

}
