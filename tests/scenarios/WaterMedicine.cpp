#include "game/beasts/FuelBeast.h"
#include "game/economy/Resource.h"
#include "scenarios/Achievements.h"
#include "scenarios/Fuel.h"
#include "scenarios/Study.h"
#include "scenarios/WaterBond.h"
#include "script/Harvesting.h"
#include "script/Rooms.h"
#include "script/Scenario.h"

namespace vessen::inline script {
namespace {

constexpr std::string_view Infirmary = "Platform_Act3_WaterMedicine";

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
    co_await BuildTheStillRoomsMachine(player);
    co_await player.Teleport(Vector3(0.0f, 0.0f, 0.6f));
    co_await player.LookAt(Vector3(0.0f, 1.1f, -1.2f));
    co_await Wait(24.0f);
    player.Shot("machine");
    co_await MeetTheChallenge(player, achievements, "ChallengeWaterMedicine", ResourceFlavor::MedicineC, 30.0f);
}

}
