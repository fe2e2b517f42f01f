#include "scenarios/SinkingFeeling.h"

#include "game/plants/FloatFruit.h"
#include "game/plants/PlanterSpot.h"
#include "scenarios/Achievements.h"
#include "scenarios/Floating.h"
#include "scenarios/Sanctuary.h"
#include "scenarios/Study.h"
#include "script/Cloning.h"
#include "script/Console.h"
#include "script/Gardening.h"
#include "script/Harvesting.h"
#include "script/Rooms.h"
#include "script/Scenario.h"

namespace vessen::inline script {
namespace {

using enum ResourceFlavor;

/// Where the picker stands on the west bank, between the bed and the water.
constexpr Vector3 Picker{-2.85f, 0.0f, -1.75f};
/// m north of a great pad's middle, at chest height, where a relay standing on it catches the fruit coming by.
constexpr Vector3 ToLane{0.0f, 1.2f, 0.45f};

Ref<FloatPlant> PondPlant(std::string_view spot) {
    return PlantOn<FloatPlant>(Find<PlanterSpot>(fmt::format("Room/Bed/{}", spot)));
}

/// The middle of a great pad's top.
Vector3 PadMiddle(std::string_view pad) {
    return Find(fmt::format("Room/Pond/{}", pad))->GetTransform().Position() + Axis::Up * 0.09f;
}

Vector3 LaneAt(std::string_view pad) {
    return PadMiddle(pad) + ToLane;
}

/// Takes a fruit from the middle plant, from the west bank.
Routine TakeFloatFruit(Player& player) {
    const Ref<FloatPlant> plant = PondPlant("Middle");
    co_await WaitUntil([=] { return plant->IsRipe(); }, "the float fruit to ripen");
    co_await player.Right.Grab(plant->CurrentFruit());
}

/// Pushes the fruit in the hand down from a little above the point, and lets go.
Routine DropOn(Hand& hand, Vector3 point) {
    co_await hand.Carry(point + Axis::Up * 0.3f, 0.6f);
    co_await hand.Fling(Axis::Down * 1.0f);
    co_await hand.Rest();
}

/// From the west bank: a fruit let go over the water sinks there, and one carried onto the west pad rests on it until
/// it has lain still for its three seconds.
Routine OnlyThePadsHoldFruit(Player& player) {
    const auto loose = [](float within, Vector3 of) {
        return std::ranges::count_if(FindObjectsOfType<game::FloatFruit>(), [=](const Ref<game::FloatFruit>& fruit) {
            return !fruit->AttachedPlant && Distance(fruit->GetTransform().Position(), of) < within;
        });
    };
    co_await player.Teleport(Picker);
    co_await TakeFloatFruit(player);
    co_await player.LookAt(Picker + Vector3(0.6f, 0.0f, -0.6f));
    co_await DropOn(player.Right, Picker + Vector3(0.6f, 0.05f, -0.6f));
    co_await WaitUntil([=] { return loose(10.0f, Vector3()) == 0; }, "the fruit in the water to sink", 2.0f);

    co_await TakeFloatFruit(player);
    co_await player.Teleport(PadMiddle("West") + Vector3(0.0f, 0.0f, 0.4f));
    co_await player.LookAt(PadMiddle("West"));
    co_await DropOn(player.Right, PadMiddle("West"));
    co_await Wait(1.0f);
    player.Shot("on-the-pad");
    ExpectEqual(loose(0.7f, PadMiddle("West")), 1, "the fruit on the pad");
    co_await WaitUntil([=] { return loose(0.7f, PadMiddle("West")) == 0; }, "the fruit left still on the pad to go",
                       4.0f);
    co_await EnterRoom(player);
}

/// Stands on the pad, south of its lane, facing along it towards the fruit that come.
Routine StandOn(Player& player, std::string_view pad) {
    co_await player.Teleport(PadMiddle(pad));
    co_await player.Face(LaneAt(pad) + Vector3(0.0f, 0.0f, 0.5f));
    co_await player.LookAt(LaneAt(pad) + Vector3(-1.0f, 0.0f, 0.0f));
}

/// Every room open but the Lily Pond, and the stockpile holds its price.
void BeginWithThePondShut(const std::filesystem::path& dataFolder) {
    BeginWithRoomShut(dataFolder, "SinkingFeeling", 20, "PopPlantFruit");
}

/// In the Sanctuary, a clone feeds the second goal for the key, which the console takes; then the ride, which pays.
Routine EarnThePond(Player& player) {
    co_await WaitForRoom();
    co_await Ride(player, Sanctuary);
    co_await EnterRoom(player);
    co_await FeedTheSanctuaryGoal(player, "SecondGoal");
    // North of the recorder, whose box catches an arc, both there and back to the room's middle.
    co_await TakeTheKeyToTheConsole(player, "Room/Goals/SecondGoal/Case/Reward/Prize",
                                    {{1.1f, 0.0f, 1.0f}, {2.0f, 0.0f, 1.25f}});
    co_await Ride(player, LilyPond);
    ExpectEqual(Banked(PopPlantFruit), 0, "the stockpile's pop fruit once the price is paid");
}

}

Routine FeedThePondsGoal(Player& player) {
    // By the bed's northern end, between the middle plant and the goal.
    co_await FeedAFloatFruitGoal(player, PondPlant("Middle"), Find("Room/Goals/Goal")->GetTransform(),
                                 Vector3(-2.75f, 0.0f, -0.75f), 0.9f);
}

Routine GoToLilyPond(Player& player) {
    co_await WaitForRoom();
    if (CurrentRoom().Name() != LilyPond)
        co_await Ride(player, LilyPond);
    co_await EnterRoom(player);
}

Routine BuildThePondMachine(Player& player) {
    const Vector3 west = LaneAt("West"), east = LaneAt("East");
    co_await ChooseLength(player, 2);
    co_await player.Teleport(Picker);
    co_await player.Face(Picker + Vector3(-1.0f, 1.2f, 0.0f));
    // Each hand by its fruit, so that both tosses take as long, and they leave half a loop apart: the first has dropped
    // from the collector's board before the second comes. Below it, or the touch sets it off.
    co_await Together(player.Right.Reach(Spot(PondPlant("Middle")->FruitPosition) + Axis::Down * 0.3f),
                      player.Left.Reach(Spot(PondPlant("Left")->FruitPosition) + Axis::Down * 0.3f));
    co_await WaitUntil([] { return PondPlant("Middle")->IsRipe() && PondPlant("Left")->IsRipe(); },
                       "both float fruit to ripen");
    co_await Record(player, [](Player& player, Vector3 lane) -> Routine {
        const int64_t first = Time::FixedStepCount();
        co_await TossTowards(player.Right, PondPlant("Middle"), lane);
        co_await WaitSteps(static_cast<int>(first + StepsFor(2.0f) - Time::FixedStepCount()));
        co_await TossTowards(player.Left, PondPlant("Left"), lane);
    }(player, west));
    const Ref<Assistant> picker = NewestClone();

    // Both of the picker's fruit come by each pad within one loop.
    co_await StandOn(player, "West");
    co_await WaitForLoopFrame(picker, StepsFor(1.0f));
    co_await Record(player, PassOnFrom(player.Right, west, east, 2));
    const Ref<Assistant> relay = NewestClone();

    co_await StandOn(player, "East");
    co_await WaitForLoopFrame(relay, StepsFor(0.5f));
    // At the collector's board, a hand's width to its right: a fling from the pad lands that much left of its aim.
    const Vector3 board = Find("Room/Collector/Board")->GetTransform().Position() + Vector3(0.0f, 0.0f, -0.2f);
    co_await Record(player, PassOnFrom(player.Right, east, board, 2));
    co_await player.Right.Rest();
}

VESSEN_SCENARIO(SolveSinkingFeeling, .Name = "solve-sinking-feeling", .StartScene = MainScene,
                .Prepare = BeginWithThePondShut) {
    const AchievementLog achievements;
    co_await EarnThePond(player);
    co_await EnterRoom(player);
    player.Shot("entrance");
    co_await player.LookAt(PadMiddle("West") + Vector3(0.0f, 0.5f, 0.0f));
    player.Shot("pond");
    co_await OnlyThePadsHoldFruit(player);
    co_await BuildThePondMachine(player);

    co_await player.Teleport(Vector3(0.0f, 0.0f, 0.2f));
    co_await player.LookAt(Vector3(0.0f, 1.0f, -2.4f));
    co_await Wait(30.0f);
    player.Shot("machine");
    co_await MeetTheChallenge(player, achievements, "ChallengeSinkingFeeling", FloatFruit, 120.0f);
    // What misses sinks; nothing gathers on the pads.
    Expect(FindObjectsOfType<game::FloatFruit>().size() <= 6u, "no more float fruit than are on their way");
}

}
