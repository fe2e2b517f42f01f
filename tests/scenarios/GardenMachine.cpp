/*
 * Two clones pluck one fruit each per loop into a collector and a third pumps it into the
 * stockpile, and the stockpile's growth is then checked loop by loop. The scenario sows both
 * plants before it builds the machine, since the clones are recorded on standing plants. Once the
 * pump has cleared the backlog, the gain per loop can depend on nothing but the pluckers, which is
 * what the exact counts rely on. A restart at the end has to bring back the plants, the stockpile
 * and the clones' place in the room's clock.
 */
#include "core/clock/LoopingManager.h"
#include "scenarios/Plants.h"
#include "script/Cloning.h"
#include "script/Harvesting.h"
#include "script/Rooms.h"
#include "script/Scenario.h"

namespace vessen::inline script {
namespace {

using enum ResourceFlavor;

constexpr std::array Spots{"Room/Bed/Right", "Room/Bed/Middle"};
constexpr int LoopMeasures = 2;
constexpr int FruitPerLoop = Spots.size();

// Looks the plant up afresh on each call, so it can also be used after a restart, when an older
// reference would no longer do.
Ref<PluckPlant> PlantAt(std::string_view spot) {
    return PlantOn<PluckPlant>(Find<PlanterSpot>(spot));
}

int LoopSteps() {
    return LoopMeasures * LoopingManager::FramesPerMeasure();
}

// Needs a ripening plant on each spot and an empty stockpile. It leaves three clones at work and
// the player out of their way.
Routine BuildMachine(Player& player) {
    const Ref<FruitCollector> collector = Find<FruitCollector>("Room");
    co_await ChooseLength(player, LoopMeasures);
    for (const char* spot : Spots) {
        co_await player.Right.Reach(Spot(PlantAt(spot)->FruitPosition) + Axis::Back * 0.25f);
        co_await Record(player, PluckInto(player.Right, PlantAt(spot), collector));
        // The next clone is at the bucket while this one is at its plant.
        co_await WaitForLoopFrame(NewestClone(), LoopSteps() / 6);
    }
    // The pump has not been touched yet, so all that was plucked must still be in the collector. A
    // later gain is then the pump clone's work.
    ExpectEqual(Banked(PluckPlantFruit), 0, "the stockpile before any pumping");

    const Ref<PumpNozzle> pump = Find<PumpNozzle>("Room");
    co_await player.Right.Reach(Spot(pump) + Vector3(-0.2f, 0.5f, -0.5f));
    co_await player.LookAt(Spot(collector) + Axis::Up);
    player.Shot("collector");
    co_await Record(player, Pump(player.Right, pump));
    co_await player.Right.Rest();
    co_await player.WalkTo(Vector3(0.0f, 0.0f, -0.8f));
    // An empty collector shows that the pump takes out more than the two pluckers bring in.
    // Without this wait, strokes on the backlog would bank more than two fruit a loop.
    co_await WaitUntil([=] { return collector->Resources.IsEmpty(); }, "the pump to catch up", 60.0f);
}

Routine ExpectSteadyOutput(int loops) {
    // What has ripened or lies in the collector at first depends on when the machine was started.
    co_await WaitSteps(2 * LoopSteps());
    // Each window is one whole loop, so it holds one delivery of each plucker wherever in the loop
    // it starts. Comparing loop by loop keeps a missed fruit from being made up by a later
    // surplus.
    for (int loop = 0; loop < loops; ++loop) {
        const int before = Banked(PluckPlantFruit);
        co_await WaitSteps(LoopSteps());
        ExpectEqual(Banked(PluckPlantFruit) - before, FruitPerLoop, fmt::format("the gain of loop {}", loop));
    }
}

/// Where the clones' hands are as a loop of the room's clock begins.
Routine NoteHands(std::vector<Vector3>* hands) {
    // Starting on a multiple of the loop's length gives both recordings the same phase, so they
    // can be compared one to one.
    co_await WaitUntil([] { return LoopingManager::CurrentFrame(ClockType::Platform) % LoopSteps() == 0; }, "a loop");
    for (int moment = 0; moment < 4; ++moment) {
        for (const Ref<Assistant>& clone : CurrentRoom().Assistants())
            for (const Ref<KVRHand>& hand : clone->GetComponentsInChildren<KVRHand>())
                hands->push_back(hand->GetTransform().Position());
        co_await WaitSteps(LoopSteps() / 4);
    }
}

Routine MachineSurvivesARestart(Player& player) {
    std::vector<Vector3> before, after;
    co_await NoteHands(&before);
    // Four moments, three clones and two hands make 24 positions.
    ExpectEqual(before.size(), 4u * 3u * 2u, "the hands noted");
    const int banked = Banked(PluckPlantFruit);
    co_await player.Restart();
    co_await WaitForRoom();

    // One loop's output, two fruit, may be gained or lost around the restart.
    ExpectNear(static_cast<float>(Banked(PluckPlantFruit)), static_cast<float>(banked), FruitPerLoop, "the stockpile");
    for (const char* spot : Spots)
        Expect(static_cast<bool>(PlantAt(spot)), "the plants to stand");
    co_await NoteHands(&after);
    ExpectEqual(after.size(), before.size(), "the hands noted after the restart");
    // Positions are paired by index, so the clones and their hands must be listed in the same
    // order as before the restart.
    for (size_t i = 0; i < after.size(); ++i)
        ExpectNear(after[i], before[i], 0.001f, "a clone's hand at the same point of the room's clock");
    co_await ExpectSteadyOutput(15);
}

}

VESSEN_SCENARIO(GardenMachine, .Name = "garden-machine", .StartScene = MainScene) {
    co_await WaitForRoom();
    for (const char* spot : Spots)
        co_await SowAt(player, spot);
    co_await PluckAtTheFirstRipeStep(player.Right, PlantAt(Spots.front()));
    co_await DropInto(player.Right, Find<FruitCollector>("Room"));
    co_await BuildMachine(player);
    co_await player.LookAt(Vector3(0.2f, 1.1f, 1.2f));
    player.Shot("machine");

    // Half an hour in loops of 4 s makes 450 loops, or 900 fruit.
    co_await ExpectSteadyOutput(StepsFor(30.0f * 60.0f) / LoopSteps());
    co_await player.LookAt(Spot(Find("Stockpile")) + Axis::Up * 2.0f);
    const int banked = Banked(PluckPlantFruit);
    co_await WaitUntil([=] { return Banked(PluckPlantFruit) > banked; }, "the next stroke");
    co_await Wait(0.35f);
    player.Shot("stockpile");
    co_await MachineSurvivesARestart(player);
}

}
