#include "scenarios/EveryAchievementActThree.h"
#include "core/assistants/Assistant.h"
#include "engine/physics/Physics.h"
#include "game/bonding/TransmutationStation.h"
#include "game/economy/Resource.h"
#include "kappel/grabbables/KVRInteractable.h"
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
/// s before a launch at which the catcher reaches for it, as the Kitchen's does.
constexpr float CatchLead = 0.7f;
/// s that a lob takes from the hand to the goal's mouth.
constexpr float LobSeconds = 0.9f;

Ref<TransmutationStation> Cooker() {
    return Find<TransmutationStation>("Room/Cooker");
}

/// Beside the cooker, on the side away from its lever, out of the way of what it throws to the collector behind it:
/// within reach of its spout and of the collector's pump.
Vector3 BesideTheCooker() {
    return Cooker()->GetTransform().TransformPoint(Vector3(-0.7f, 0.0f, 0.35f));
}

/// Beside the cooker by way of a place from which the walk there is clear.
Routine ToTheCooker(Player& player, Vector3 shortOf) {
    co_await player.Teleport(shortOf);
    co_await player.WalkTo(BesideTheCooker());
}

/// Back to the room's middle the same way, from wherever the pump and the catch led the body.
Routine FromTheCooker(Player& player, Vector3 shortOf) {
    co_await Together(player.Left.Rest(), player.Right.Rest());
    co_await player.WalkTo(BesideTheCooker());
    co_await Recentre(player);
    co_await player.WalkTo(shortOf);
    co_await player.Teleport(Vector3(0.0f, 0.0f, 0.0f));
}

/// Where what the cooker throws out is 0.1 s after it leaves the spout.
Vector3 Catching() {
    const TransmutationStation& cooker = *Cooker();
    const float angle = cooker.LaunchAngle * DegToRad;
    const Vector3 velocity =
        (Axis::Up * std::sin(angle) + cooker.GetTransform().Forward() * std::cos(angle)) * cooker.LaunchVelocity;
    return cooker.OutputSpawnLocation->Position() + velocity * 0.1f + Physics::Gravity() * 0.005f;
}

bool JustLaunched(ResourceFlavor kind) {
    const Vector3 spout = Cooker()->OutputSpawnLocation->Position();
    return std::ranges::any_of(FindObjectsOfType<Resource>(), [&](const Ref<Resource>& resource) {
        return resource->Flavor == kind && Distance(resource->GetTransform().Position(), spout) < 0.2f;
    });
}

Routine UntilStep(int64_t step) {
    if (const int64_t left = step - Time::FixedStepCount(); left > 0)
        co_await WaitSteps(static_cast<int>(left));
}

/// The steps of the fixed clock at which the cooker threw out the medicine, over one loop of the machine's clones.
Routine WatchTheLaunches(ResourceFlavor kind, int loop, std::vector<int64_t>* launches) {
    bool near = false;
    for (int step = 0; step < loop; ++step) {
        co_await WaitSteps(1);
        if (const bool now = JustLaunched(kind); now != near && (near = now))
            launches->push_back(Time::FixedStepCount());
    }
}

/// The catcher's loop: each medicine caught as it leaves the spout, at the step given, and lobbed into the goal.
Routine CatchAndLob(Hand& hand, std::vector<int64_t> launches) {
    const Vector3 mouth = Spot(Find("Room/Goals/Goal/Mouth")).Now() + Axis::Up * 0.1f;
    for (const int64_t launch : launches) {
        co_await UntilStep(launch - StepsFor(CatchLead));
        co_await hand.Reach(Catching(), 0.3f);
        co_await hand.Squeeze();
        co_await WaitUntil([&] { return static_cast<bool>(hand.Held()); }, "the hand to catch the medicine", 1.5f);
        co_await hand.Throw(mouth, LobSeconds);
        co_await hand.Rest();
    }
}

/// With the room's machine of four measures running, which the cooker shows at each launch: from beside the cooker, a
/// clone of four measures catches every medicine of the loop and lobs it into the goal. It ends there, the clone made.
Routine RecordTheCatcher(Player& player, ResourceFlavor kind) {
    co_await ChooseLength(player, 4);
    co_await player.Face(Cooker()->OutputSpawnLocation);
    const int loop = CurrentRoom().Assistants().front()->Playback()->Loop().TotalLength;
    std::vector<int64_t> seen;
    co_await WatchTheLaunches(kind, loop, &seen);
    Expect(!seen.empty(), "the cooker to throw out medicine");
    // The clone's loop begins after the longest wait between launches, so that it holds them all.
    size_t first = 0;
    int64_t longest = 0;
    for (size_t launch = 0; launch < seen.size(); ++launch) {
        const int64_t before = launch == 0 ? seen.front() + loop - seen.back() : seen[launch] - seen[launch - 1];
        if (before > longest)
            std::tie(first, longest) = std::pair(launch, before);
    }
    // The same launches in the next loop, in the clone's order.
    std::vector<int64_t> next;
    for (size_t launch = 0; launch < seen.size(); ++launch) {
        const int64_t step = seen[(first + launch) % seen.size()];
        next.push_back(step + (step < seen[first] ? 2 * loop : loop));
    }
    while (next.front() - StepsFor(CatchLead + 0.5f) < Time::FixedStepCount())
        for (int64_t& step : next)
            step += loop;
    co_await UntilStep(next.front() - StepsFor(CatchLead + 0.5f));
    co_await Record(player, CatchAndLob(player.Left, next));
}

/// Until the goal's case has opened; then the catcher deleted, so that the machine's medicine goes to the collector
/// again.
Routine UntilTheGoalIsMet(Player& player) {
    const Ref<Assistant> catcher = NewestClone();
    co_await WaitUntil([] { return Find<KVRInteractable>(GoalsPrize)->CanBeGrabbed; }, "the goal's case to open",
                       120.0f);
    co_await WaitUntilStill(catcher);
    co_await DeleteClone(player, catcher);
}

/// Back in the Still Room, whose machine makes a medicine C every loop: the Dispensary's price banked, its goal fed
/// by a catcher at the cooker, and its key taken to the console.
Routine EarnTheDispensary(Player& player, const Journey& journey) {
    co_await Visit(player, journey, StillRoom);
    co_await Recentre(player);
    // Short of the east slingshot, which stands between there and the cooker.
    co_await ToTheCooker(player, Vector3(0.7f, 0.0f, -1.2f));
    co_await PumpFromTheCollector(player, MedicineC, DispensarysPrice);
    co_await RecordTheCatcher(player, MedicineC);
    co_await UntilTheGoalIsMet(player);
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
    co_await RecordTheCatcher(player, MedicineB);
    co_await UntilTheGoalIsMet(player);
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
    // One clone of two measures picks for the collector: half the rate of the room's challenge, which stays to be met.
    const std::string plant = GardenBankPlant();
    co_await ChooseLength(player, 2);
    co_await HoverOver(player.Right, plant);
    co_await Record(player, Deliver(player.Right, plant, "Room/Collector"));
    const Ref<Assistant> picker = NewestClone();
    co_await BuyTheEndlessPack(player, achievements, "InfiniteBlusherSeeds");
    // It stood where the player stands, in the middle.
    co_await WaitUntilStill(picker);
    co_await DeleteClone(player, picker);
    co_await Recentre(player);
}

}
