#include "scenarios/CookerCatcher.h"
#include "core/assistants/Assistant.h"
#include "engine/physics/Physics.h"
#include "game/bonding/TransmutationStation.h"
#include "game/economy/Resource.h"
#include "kappel/grabbables/KVRInteractable.h"
#include "scenarios/Playthrough.h"
#include "script/Cloning.h"
#include "script/Rooms.h"
#include "script/Scenario.h"

namespace vessen::inline script {
namespace {

const std::string GoalsPrize = "Room/Goals/Goal/Case/Reward/Prize";
/// s before a launch at which the catcher reaches for it, as the Kitchen's does.
constexpr float CatchLead = 0.7f;
/// s that a lob takes from the hand to the goal's mouth.
constexpr float LobSeconds = 0.9f;

Ref<TransmutationStation> Cooker() {
    return Find<TransmutationStation>("Room/Cooker");
}

/// Out of the way of what the cooker throws to the collector behind it, within reach of its spout and of the
/// collector's pump.
Vector3 BesideTheCooker() {
    return Cooker()->GetTransform().TransformPoint(Vector3(-0.7f, 0.0f, 0.35f));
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

}

Routine ToTheCooker(Player& player, Vector3 shortOf) {
    co_await player.Teleport(shortOf);
    co_await player.WalkTo(BesideTheCooker());
}

Routine FromTheCooker(Player& player, Vector3 shortOf) {
    co_await Together(player.Left.Rest(), player.Right.Rest());
    co_await player.WalkTo(BesideTheCooker());
    co_await Recentre(player);
    co_await player.WalkTo(shortOf);
    co_await player.Teleport(Vector3(0.0f, 0.0f, 0.0f));
}

Routine FeedTheGoalFromTheCooker(Player& player, ResourceFlavor kind) {
    co_await RecordTheCatcher(player, kind);
    const Ref<Assistant> catcher = NewestClone();
    co_await WaitUntil([] { return Find<KVRInteractable>(GoalsPrize)->CanBeGrabbed; }, "the goal's case to open",
                       120.0f);
    co_await WaitUntilStill(catcher);
    co_await DeleteClone(player, catcher);
}

}
