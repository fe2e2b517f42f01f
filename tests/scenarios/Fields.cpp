#include "game/economy/FruitCollector.h"
#include "game/goals/Challenges.h"
#include "scenarios/Floating.h"
#include "script/Cloning.h"
#include "script/Rooms.h"
#include "script/Scenario.h"

namespace vessen::inline script {
namespace {

/// Where the fruit come off, behind the bed, and where they are caught and passed on, south of the line to the
/// collector; and the point of that line where the relay catches them.
constexpr Vector3 Picker{-3.3f, 0.0f, -0.06f}, Relay{-0.6f, 0.0f, -0.65f}, Lane{-0.6f, 1.3f, -0.06f};

/// The middle of the board behind the collector's funnel. A fruit that comes at it there stops and drops into the
/// bucket, so a toss at it need not be judged to come down in the funnel; one that skims over the rim towards the
/// board's edge slides down outside.
Vector3 Backboard() {
    return Find("Room/Collector/Board")->GetTransform().Position();
}

/// Past the bed's southern end, to its far side or back.
Routine GoAroundTheBed(Player& player, Vector3 to) {
    for (const Vector3& way : {Vector3(-1.9f, 0.0f, -1.1f), Vector3(-3.3f, 0.0f, -1.1f)})
        if (Distance(player.Feet(), way) > 0.5f)
            co_await player.Teleport(way);
    co_await player.Teleport(to);
}

Routine Pick(Player& player) {
    co_await TossTowards(player.Right, FieldsPlant("Middle"), Lane);
    co_await TossTowards(player.Left, FieldsPlant("Left"), Lane);
}

/// Catches the next two fruit as they come and tosses each on, off the collector's board into its bucket. Straight at
/// the board, any speed from some 2.4 m/s to 3.4 m/s gets there, however the catch left the fruit.
Routine PassOn(Player& player) {
    co_await PassOnFrom(player.Right, Lane, Backboard(), 2);
}

}

Routine BuildTheFieldsMachine(Player& player) {
    co_await ChooseLength(player, 2);
    co_await GoAroundTheBed(player, Picker);
    co_await player.Face(Picker + Vector3(1.0f, 1.2f, 0.0f));
    player.Shot("bed");
    co_await Record(player, Pick(player));
    const Ref<Assistant> picker = NewestClone();

    co_await GoAroundTheBed(player, Vector3(-1.9f, 0.0f, -1.1f));
    co_await player.Teleport(Relay);
    co_await player.Face(Lane + Vector3(0.0f, 0.0f, 0.5f));
    co_await player.LookAt(Lane + Vector3(-1.0f, 0.0f, 0.0f));
    // Both of the picker's fruit come by within one loop from here.
    co_await WaitForLoopFrame(picker, StepsFor(1.0f));
    co_await Record(player, PassOn(player));
}

Routine FeedTheFieldsGoal(Player& player) {
    // Between the plant and the goal, so that neither is more than a lean away.
    co_await FeedAFloatFruitGoal(player, FieldsPlant("Middle"), Find("Room/Goals/Goal")->GetTransform(),
                                 Vector3(-2.05f, 0.0f, 0.95f));
}

VESSEN_SCENARIO(FloatFruitBat, .Name = "float-fruit", .StartScene = MainScene, .AllRates = true,
                .Prepare = BeginWithRoomsOpen) {
    co_await BatFloatFruit(player);
}

VESSEN_SCENARIO(SolveFields, .Name = "solve-fields", .StartScene = MainScene, .Prepare = BeginWithRoomsOpen) {
    co_await GoToFields(player);
    player.Shot("entrance");
    co_await BuildTheFieldsMachine(player);

    co_await player.Teleport(Vector3(0.6f, 0.0f, -2.0f));
    co_await player.LookAt(Vector3(0.0f, 1.2f, 0.0f));
    const Ref<ChallengeGoalAchievement> challenge = Find<ChallengeGoalAchievement>("Room/Goals/Challenge");
    const Ref<FruitCollector> collector = Find<FruitCollector>("Room/Collector");
    co_await Wait(60.0f);
    player.Shot("machine");
    co_await player.LookAt(Find("Room/Goals/Challenge/Lines"));
    player.Shot("challenge");
    const float before = collector->Resources[ResourceFlavor::FloatFruit];
    for (int second = 0; second < 600; ++second) {
        Expect(challenge->AreAllSatisfied(), fmt::format("the challenge to be met after {} s", second));
        co_await Wait(1.0f);
    }
    ExpectEqual(collector->Resources[ResourceFlavor::FloatFruit] - before, 300.0f, "the fruit of ten minutes");
    // Those that miss go; none gather.
    Expect(FindObjectsOfType<FloatFruit>().size() <= 6u, "no more float fruit than are on their way");
}

}
