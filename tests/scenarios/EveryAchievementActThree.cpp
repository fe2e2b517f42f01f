#include "scenarios/EveryAchievementActThree.h"
#include "core/assistants/Assistant.h"
#include "scenarios/CookerCatcher.h"
#include "scenarios/Dispensary.h"
#include "scenarios/Garden.h"
#include "scenarios/Goals.h"
#include "scenarios/PumpHouse.h"
#include "scenarios/Study.h"
#include "script/Cloning.h"
#include "script/Harvesting.h"
#include "script/Rooms.h"
#include "script/Scenario.h"

namespace vessen::inline script {
namespace {

using enum ResourceFlavor;

constexpr std::string_view StillRoom = "Platform_Act2_WaterBond";
/// The Dispensary's price, in medicine C, and the Pump House's, in medicine B.
constexpr int DispensarysPrice = 10, PumpHousesPrice = 10;
const std::string GoalsPrize = "Room/Goals/Goal/Case/Reward/Prize";

/// Back in the Still Room, whose machine makes a medicine C every loop: the Dispensary's price banked, its goal fed
/// by a catcher at the cooker, and its key taken to the console.
Routine EarnTheDispensary(Player& player, const Journey& journey) {
    co_await Visit(player, journey, StillRoom);
    co_await Recentre(player);
    // Short of the east slingshot, which stands between there and the cooker.
    co_await ToTheCooker(player, Vector3(0.7f, 0.0f, -1.2f));
    co_await PumpFromTheCollector(player, MedicineC, DispensarysPrice);
    co_await FeedTheGoalFromTheCooker(player, MedicineC);
    co_await FromTheCooker(player, Vector3(0.7f, 0.0f, -1.2f));
    // Back north of the east stand of toothpicks, which would catch the arc to the middle.
    co_await TakeTheKeyToTheConsole(player, GoalsPrize, {}, {Vector3(1.2f, 0.0f, 1.0f)});
}

/// Two cooks, half a loop apart, make a medicine B every 4 s: a catcher feeds them to the goal for the Pump House's
/// key, and then they meet the room's challenge.
Routine PlayTheDispensary(Player& player, const Journey& journey, AchievementLog& achievements) {
    co_await Visit(player, journey, Dispensary);
    co_await ChooseLength(player, 4);
    co_await RecordADispensaryCook(player, "East");
    const Ref<Assistant> east = NewestClone();
    co_await RecordADispensaryCook(player, "West",
                                   [east] { return WaitForLoopFrame(east, east->Playback()->Loop().TotalLength / 2); });
    // By the east bench's end, short of the cooker's lid, which would catch the arc.
    co_await ToTheCooker(player, Vector3(0.9f, 0.0f, -0.3f));
    co_await FeedTheGoalFromTheCooker(player, MedicineB);
    co_await Unlocks(achievements, "ChallengeLaboratory2");
    co_await PumpFromTheCollector(player, MedicineB, PumpHousesPrice);
    co_await FromTheCooker(player, Vector3(0.9f, 0.0f, -0.3f));
    // Round the north end of the east bench, there and back.
    const Vector3 north{0.6f, 0.0f, 1.7f};
    co_await TakeTheKeyToTheConsole(player, GoalsPrize, {north, StepFrom(Spot(Find(GoalsPrize)).Now())}, {north});
}

}

Routine PlayTheMedicineRooms(Player& player, const Journey& journey, AchievementLog& achievements) {
    co_await EarnTheDispensary(player, journey);
    co_await PlayTheDispensary(player, journey, achievements);
    co_await Visit(player, journey, PumpHouse);
    co_await player.FlickTurn(4);
    co_await BuildThePumpHouseMachine(player);
    co_await Unlocks(achievements, "ChallengeOxygenMachine");
    co_await Recentre(player);
}

Routine BuyTheGardensEndlessPack(Player& player, const Journey& journey, AchievementLog& achievements) {
    co_await Visit(player, journey, Garden);
    // The two clones of its challenge still pick for the collector.
    co_await BuyTheEndlessPack(player, achievements, "InfiniteBlusherSeeds");
    co_await Recentre(player);
}

}
