#include "scenarios/WaterMedicine.h"
#include "game/beasts/FuelBeast.h"
#include "game/bonding/CombinedObject.h"
#include "game/bonding/Knife.h"
#include "game/bonding/TransmutationStation.h"
#include "game/economy/Resource.h"
#include "scenarios/Achievements.h"
#include "scenarios/Dispensary.h"
#include "scenarios/Fuel.h"
#include "scenarios/Laboratory.h"
#include "scenarios/Plants.h"
#include "scenarios/Study.h"
#include "scenarios/WaterBond.h"
#include "script/Cloning.h"
#include "script/Cooking.h"
#include "script/Gardening.h"
#include "script/Harvesting.h"
#include "script/Rooms.h"
#include "script/Scenario.h"

namespace vessen::inline script {
namespace {

using enum ResourceFlavor;

constexpr std::string_view Infirmary = "Platform_Act3_WaterMedicine";
constexpr std::string_view Bench = "Room/Bench";
/// s from the start of the cook's loop until it lets go of its medicine over the pot, a moment before the west builder
/// brings the water medicine.
constexpr float CookLeads = 6.5f;
/// s that the cook waits by the lever, at most, for the water medicine.
constexpr float CookWaits = 1.5f;

/// Whether the west builder's float fruit, bonded, is in the pot: the water medicine, or what there is of it so far.
bool WaterMedicineInThePot() {
    const Vector3 pot = Find<TransmutationStation>("Room/Cooker")->AttractionLocation->Position();
    return std::ranges::any_of(FindObjectsOfType<Resource>(), [&](const Ref<Resource>& fruit) {
        return fruit->Flavor == FloatFruit && fruit->GetComponentInParent<CombinedObject>() &&
               Distance(fruit->GetTransform().Position(), pot) < 0.5f;
    });
}

/// At the west bench, the clone that makes the pop medicine, drops it in the pot a moment before the west builder
/// brings the water medicine, and pulls the lever on both, which cooks each by its recipe once both are whole.
Routine RecordTheBenchCook(Player& player, Ref<Assistant> west, int dropping) {
    const Ref<Transform> bench = Find(Bench)->GetTransform();
    co_await WaitForToothpick(Bench);
    const Vector3 stand = Find(fmt::format("{}/Toothpicks", Bench))->GetTransform().Position();
    co_await player.Teleport(stand - bench->Forward() * 0.34f);
    co_await player.LookAt(stand);
    const Ref<PluckPlant> left = PlantOn<PluckPlant>(Find<PlanterSpot>(fmt::format("{}/Bed/Left", Bench)));
    const Ref<PluckPlant> right = PlantOn<PluckPlant>(Find<PlanterSpot>(fmt::format("{}/Bed/Right", Bench)));
    co_await Together(player.Left.Reach(left->FruitPosition),
                      player.Right.Reach(Spot(Find(fmt::format("{}/Tarts", Bench))) + Axis::Up * 0.3f));
    co_await WaitUntil([=] { return left->IsRipe() && right->IsRipe(); }, "the pop fruit to ripen");
    co_await WaitForLoopFrame(west, LoopFrameAfter(west, dropping, -StepsFor(CookLeads)));
    co_await Record(player,
                    CookMedicineB(player, std::string(Bench), -bench->Right(), -bench->Forward(), []() -> Routine {
                        co_await WaitUntil(WaterMedicineInThePot, "the water medicine in the pot", CookWaits);
                    }));
    co_await Together(player.Left.Rest(), player.Right.Rest());
}

/// Where the table's clone cuts, by the knife and the cut plant; where it bonds, before the toothpicks; the way round
/// the west float plant; and where it lets go of the row over the pot.
constexpr Vector3 Cutting{-1.75f, 0.0f, -0.35f}, Bonding{-1.35f, 0.0f, 0.6f}, Round{-1.8f, 0.0f, -0.9f},
    ByThePot{-1.05f, 0.0f, -1.75f};

template <class T>
Ref<T> TablePlant(std::string_view spot) {
    return PlantOn<T>(Find<PlanterSpot>(fmt::format("Room/Table/Bed/{}", spot)));
}

/// The table's whole loop: a cut fruit cut into the left hand and the knife called back; that and a pluck fruit on one
/// toothpick, moved on beyond the right end of the next and the cut fruit put there; a tart from the cup on its left
/// end; and the row carried round to the pot.
Routine MakeHerFirstMedicine(Player& player) {
    const Ref<KnifeSpawner> rack = Find<KnifeSpawner>("Room/Table/KnifeRack");
    co_await CutWithTheRacksKnife(player, rack, TablePlant<CutPlant>("Left"));
    co_await player.Left.Reach(player.Left.Position() + Axis::Up * 0.25f, 0.25f);
    co_await CallTheKnifeBack(player, rack);

    co_await player.WalkTo(Bonding);
    co_await Pluck(player.Right, TablePlant<PluckPlant>("Right"));
    co_await BondARowOfThree(player, "Room/Table/Toothpicks", [] { return Spot(Find<Resource>("Room/Table/Tarts")); });
    co_await player.WalkTo(Round);
    co_await player.WalkTo(ByThePot);
    co_await DropInto(player.Right, Find<TransmutationStation>("Room/Cooker"));
    co_await Together(player.Left.Rest(), player.Right.Rest());
}

/// The table's clone, with no limit to its loop, whose row comes to the pot between two cooks.
Routine RecordTheTable(Player& player) {
    co_await ChooseLength(player, std::nullopt);
    // To the play space's middle first, and with that by the knife: the clone walks from there to the toothpicks and
    // round to the pot.
    co_await player.Teleport(Vector3(0.0f, 0.0f, 0.2f));
    co_await player.WalkTo(player.Room().Position());
    co_await player.Teleport(Vector3(0.0f, 0.0f, 0.2f));
    co_await player.Teleport(Vector3(-1.55f, 0.0f, -0.35f));
    co_await player.WalkTo(Cutting);
    co_await player.Face(TablePlant<CutPlant>("Left")->GetTransform().Position());
    co_await player.Right.Reach(Spot(Find<KnifeSpawner>("Room/Table/KnifeRack")->Knife) + Axis::Up * 0.1f);
    co_await WaitUntil(WaterMedicineInThePot, "the water medicine in the pot", 9.0f);
    co_await Record(player, MakeHerFirstMedicine(player));
}

/// Every room open but the Infirmary, whose price is in the stockpile, and Friday already content, his water spout up
/// and the keys on its pedestals.
void BeginWithFridayContent(const std::filesystem::path& dataFolder) {
    const std::array<std::string_view, 4> saved{
        R"("Stockpile/Resources": "[{\"Number\":30,\"Flavor\":\"WaterPlantFruit\"}]")", R"("FuelBeast/Stage": "2")",
        R"("FuelBeast/IsSolved": "true")",
        R"("FuelBeast/EatenMedicine": "[\"MedicineA\",\"MedicineB\",\"MedicineC\"]")"};
    const std::array<std::string_view, 1> shut{"WaterMedicine"};
    BeginWithRoomsOpen(dataFolder, saved, shut);
}

}

Routine BuildTheInfirmarysMachine(Player& player) {
    co_await BuildTheStillRoomsMachine(player, [](Player& player, Ref<Assistant> west, int dropping) -> Routine {
        // By the lever, as the Still Room's cook stands.
        co_await player.Teleport(Vector3(-0.95f, 0.0f, -1.45f));
        co_await RecordTheBenchCook(player, west, dropping);
    });
    co_await RecordTheTable(player);
}

VESSEN_SCENARIO(SolveWaterMedicine, .Name = "solve-water-medicine", .StartScene = MainScene,
                .Prepare = BeginWithFridayContent) {
    const AchievementLog achievements;
    co_await WaitForRoom();
    co_await Ride(player, FuelRoom);
    co_await EnterRoom(player);
    Expect(Find<FuelBeast>("Room/Beast")->IsSolved(), "Friday content from the start");
    co_await TakeTheKeyToTheConsole(player, "Room/WaterSpout/InfirmaryKey");
    co_await Ride(player, Infirmary);
    ExpectEqual(Banked(ResourceFlavor::WaterPlantFruit), 0, "the stockpile's water fruit once the price is paid");
    co_await EnterRoom(player);
    player.Shot("entrance");
    co_await BuildTheInfirmarysMachine(player);
    co_await player.Teleport(Vector3(0.0f, 0.0f, 0.6f));
    co_await player.LookAt(Vector3(0.0f, 1.1f, -1.2f));
    co_await Wait(24.0f);
    player.Shot("machine");
    co_await MeetTheChallenge(player, achievements, "ChallengeWaterMedicine",
                              {{MedicineA, 15.0f}, {MedicineB, 30.0f}, {MedicineC, 30.0f}});
}

}
