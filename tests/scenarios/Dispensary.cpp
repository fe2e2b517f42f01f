/*
 * Scripts a cook's loop at a bench, records it as a clone, and checks that one such clone meets
 * the room's challenge. Every lookup goes through a bench path such as "Room/East", so the same
 * moves serve either bench. The hand moves are a routine of their own that the recording step
 * plays once the player is placed and the plants are ready. The scenario then watches how long
 * fruit are held before it turns to the challenge.
 */
#include "scenarios/Dispensary.h"
#include "game/bonding/BonderToothpick.h"
#include "game/economy/Resource.h"
#include "game/plants/PopFruit.h"
#include "scenarios/Achievements.h"
#include "script/Cloning.h"
#include "script/Cooking.h"
#include "script/Gardening.h"
#include "script/Rooms.h"
#include "script/Scenario.h"

namespace vessen::inline script {
namespace {

using enum ResourceFlavor;
using End = BonderToothpick::End;

Ref<TransmutationStation> Cooker() {
    return Find<TransmutationStation>("Room/Cooker");
}

Ref<PluckPlant> PopAt(std::string_view bench, std::string_view spot) {
    return PlantOn<PluckPlant>(Find<PlanterSpot>(fmt::format("{}/Bed/{}", bench, spot)));
}

Ref<BonderToothpick> Toothpick(std::string_view bench) {
    return Find<BonderToothpick>(fmt::format("{}/Toothpicks", bench));
}

}

Routine WaitForToothpick(std::string_view bench) {
    // The condition is polled over many steps, so it owns a copy of the path; a view would not
    // keep the characters alive.
    co_await WaitUntil(
        [bench = std::string(bench)] {
            return static_cast<bool>(Find(bench + "/Toothpicks")->GetComponentInChildren<BonderToothpick>());
        },
        "a toothpick on the stand");
}

Routine CookMedicineB(Player& player, std::string bench, Vector3 across, Vector3 away,
                      std::function<Routine()> beforeTheLever) {
    // Looked up by path while it is still on the stand. The same path yields a different toothpick
    // later, so this one and the next are kept in separate variables.
    const Ref<BonderToothpick> first = Toothpick(bench);
    co_await Together(Pluck(player.Left, PopAt(bench, "Left")),
                      player.Right.Grab(Find<Resource>(bench + "/Tarts"), 0.3f));
    co_await Skewer(player.Left, first, End::Left);
    co_await player.Right.Reach(Spot(first->FruitPositionRight) + Axis::Up * 0.3f, 0.3f);
    co_await Skewer(player.Right, first, End::Right);
    co_await player.Left.Release();
    co_await Together(player.Right.Reach(player.Right.Position() + across * 0.45f, 0.6f),
                      player.Left.Reach(PopAt(bench, "Right")->FruitPosition, 0.6f));
    // The replacement comes only after the first has been carried off, so this wait has to follow
    // the sideways move above.
    co_await WaitForToothpick(bench);
    const Ref<BonderToothpick> next = Toothpick(bench);
    // The right hand still holds the tart, now on the first toothpick, so this joins both
    // toothpicks through that one tart: fruit, tart, fruit.
    co_await Skewer(player.Right, next, End::Left);
    co_await player.Right.Reach(player.Right.Position() + away * 0.4f, 0.4f);
    co_await Pluck(player.Left, PopAt(bench, "Right"));
    co_await player.Left.Reach(Spot(next->FruitPositionRight) + Axis::Up * 0.3f, 0.3f);
    co_await Skewer(player.Left, next, End::Right);
    co_await player.Left.Release();
    co_await Together(DropInto(player.Right, Cooker()),
                      player.Left.Reach(player.Left.Position() + Axis::Up * 0.25f, 0.3f));
    // An empty function, the default, is skipped, as calling it would throw.
    if (beforeTheLever)
        co_await beforeTheLever();
    co_await player.Right.Pull(Cooker()->Lever, 0.3f);
}

Routine RecordADispensaryCook(Player& player, std::string_view side, std::function<Routine()> when) {
    const std::string bench = fmt::format("Room/{}", side);
    const Ref<Transform> place = Find(bench)->GetTransform();
    co_await WaitForToothpick(bench);
    const Vector3 stand = Toothpick(bench)->GetTransform().Position();
    // The stand's height is projected away, leaving a point on the floor 0.34 m to the cook's side
    // of the toothpicks.
    co_await player.GoTo(ProjectOnPlane(stand - place->Forward() * 0.34f, Axis::Up));
    co_await player.LookAt(stand);
    co_await Together(player.Left.Reach(PopAt(bench, "Left")->FruitPosition),
                      player.Right.Reach(Spot(Find(bench + "/Tarts")) + Axis::Up * 0.3f));
    co_await WaitUntil([=] { return PopAt(bench, "Left")->IsRipe() && PopAt(bench, "Right")->IsRipe(); },
                       "the pop fruit to ripen");
    // Awaited last, so that recording starts right at the chosen moment, such as half a loop after
    // another cook; a later wait for ripeness would shift it.
    if (when)
        co_await when();
    // The bench's tarts are on the cook's right.
    co_await Record(player, CookMedicineB(player, bench, -place->Right(), -place->Forward()));
    co_await Together(player.Left.Rest(), player.Right.Rest());
}

VESSEN_SCENARIO(SolveLaboratory2, .Name = "solve-laboratory2", .StartScene = MainScene, .Prepare = BeginWithRoomsOpen) {
    const AchievementLog achievements;
    co_await WaitForRoom();
    co_await Ride(player, Dispensary);
    co_await EnterRoom(player);
    player.Shot("entrance");

    co_await ChooseLength(player, 4);
    co_await RecordADispensaryCook(player, "East");
    co_await player.WalkTo(Vector3(0.0f, 0.0f, 0.9f));
    co_await player.LookAt(Vector3(0.0f, 1.0f, -2.0f));

    // Each pop fruit is held only while it is picked and put on, well short of the three seconds that burst it.
    float hottest = 0.0f;
    for (int step = 0; step < StepsFor(30.0f); ++step) {
        // Searched afresh each step, since fruit come and go during the 30 s.
        for (const Ref<PopFruit>& fruit : FindObjectsOfType<PopFruit>())
            hottest = std::max(hottest, fruit->HoldTime());
        co_await WaitSteps(1);
    }
    player.Shot("machine");
    fmt::print("The longest that a clone held a pop fruit was {:.2f} s.\n", hottest);
    // The lower bound matters too: had no fruit been picked, the maximum would stay 0.0 and pass
    // the upper bound alone.
    Expect(hottest > 0.5f && hottest < 2.0f,
           "each pop fruit to be held for a moment, and let go well before it bursts");
    co_await MeetTheChallenge(player, achievements, "ChallengeLaboratory2", MedicineB, 30.0f);
}

}
