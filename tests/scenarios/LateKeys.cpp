#include "game/level_select/LevelSelectPointer.h"
#include "game/level_select/LevelSelectSpot.h"
#include "game/level_select/LevelToken.h"
#include "scenarios/Fuel.h"
#include "scenarios/PumpHouse.h"
#include "scenarios/Study.h"
#include "script/Console.h"
#include "script/Harvesting.h"
#include "script/Rooms.h"
#include "script/Scenario.h"

namespace vessen::inline script {
namespace {

constexpr std::string_view Infirmary = "Platform_Act3_WaterMedicine";
/// s for the globe to turn to a fed key's spot and the plunger to come to rest
constexpr float Settling = 4.0f;

/// Friday content, his two keys on their pedestals, and neither of their rooms found yet; the Infirmary's price is in
/// the stockpile.
void BeginWithFridaysKeysWaiting(const std::filesystem::path& dataFolder) {
    const std::array<std::string_view, 4> saved{
        R"("Stockpile/Resources": "[{\"Number\":30,\"Flavor\":\"WaterPlantFruit\"}]")", R"("FuelBeast/Stage": "2")",
        R"("FuelBeast/IsSolved": "true")",
        R"("FuelBeast/EatenMedicine": "[\"MedicineA\",\"MedicineB\",\"MedicineC\"]")"};
    const std::array<std::string_view, 2> shut{"Launch", "WaterMedicine"};
    BeginWithRoomsOpen(dataFolder, saved, shut);
}

/// A fed key turns the globe under the plunger: it may stay on the room that it names, or come off and go home, but on
/// its way it names no other room by itself.
Routine FeedWatchingThePlunger(Routine feeding, std::string_view room) {
    std::vector<std::string> named;
    const ScopedSubscription watch =
        LevelSelectPointer::Instance().OnSelectionChange.Subscribe(Console(), [&named](Ref<LevelSelectSpot> spot) {
            if (spot)
                named.push_back(spot->RoomName());
        });
    co_await feeding;
    co_await Wait(Settling);
    for (const std::string& each : named)
        ExpectEqual(each, room, "the room that the plunger names by itself after a key");
}

int Revealed() {
    const auto spots = LevelSelector::Spots();
    return static_cast<int>(std::ranges::count_if(spots, [](const auto& each) { return each.second->Activated; }));
}

}

VESSEN_SCENARIO(LateKeys, .Name = "late-keys", .StartScene = MainScene, .Prepare = BeginWithFridaysKeysWaiting) {
    co_await WaitForRoom();
    co_await Ride(player, FuelRoom);
    co_await EnterRoom(player);
    // Round the clones' rounds and the beast's head, to each pedestal's open side.
    co_await FeedWatchingThePlunger(
        TakeTheKeyToTheConsole(player, "Room/WaterSpout/LaunchKey",
                               {Vector3(0.0f, 0.0f, 1.2f), Vector3(1.5f, 0.0f, 1.2f), Vector3(1.5f, 0.0f, -0.2f)}),
        FuelRoom);
    co_await EnterRoom(player);
    co_await FeedWatchingThePlunger(
        TakeTheKeyToTheConsole(player, "Room/WaterSpout/InfirmaryKey",
                               {Vector3(0.0f, 0.0f, 1.2f), Vector3(-1.5f, 0.0f, 1.2f), Vector3(-1.5f, 0.0f, -0.2f)}),
        FuelRoom);
    co_await Ride(player, Infirmary);

    // The Pump House's goal gives the Infirmary's key too. Fed now, it opens nothing new and costs nothing.
    co_await Ride(player, PumpHouse);
    co_await EnterRoom(player);
    co_await player.FlickTurn(4);
    co_await EarnTheInfirmarysKey(player);
    const int revealed = Revealed();
    const int banked = Banked(ResourceFlavor::WaterPlantFruit);
    // From a lean before the goal's case, and back round the bed's east end.
    const Ref<LevelToken> key = Find<LevelToken>("Room/Goals/Goal/Case/Reward/Prize");
    co_await player.Teleport(Vector3(1.45f, 0.0f, -1.35f));
    co_await player.Right.Grab(key);
    co_await player.Right.Rest();
    co_await player.Teleport(Vector3(0.95f, 0.0f, -1.6f));
    co_await player.Teleport(Vector3(1.3f, 0.0f, 0.2f));
    co_await FeedWatchingThePlunger(FeedToReveal(player, key), PumpHouse);
    player.Shot("second-key");
    ExpectEqual(Revealed(), revealed, "the spots on the globe");
    ExpectEqual(Banked(ResourceFlavor::WaterPlantFruit), banked, "the stockpile's water fruit");
    co_await Ride(player, Infirmary);
}

}
