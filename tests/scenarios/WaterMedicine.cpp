#include "scenarios/WaterMedicine.h"
#include "game/beasts/FuelBeast.h"
#include "game/bonding/CombinedObject.h"
#include "game/bonding/TransmutationStation.h"
#include "game/economy/Resource.h"
#include "scenarios/Achievements.h"
#include "scenarios/Dispensary.h"
#include "scenarios/Fuel.h"
#include "scenarios/Study.h"
#include "scenarios/WaterBond.h"
#include "script/Cloning.h"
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
    co_await MeetTheChallenge(player, achievements, "ChallengeWaterMedicine", {{MedicineB, 30.0f}, {MedicineC, 30.0f}});
}

}
