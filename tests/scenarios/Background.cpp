#include "core/clock/LoopingManager.h"
#include "core/harness/GameHarness.h"
#include "engine/ui/TextBlock.h"
#include "game/economy/ResourceHelpers.h"
#include "game/economy/Stockpile.h"
#include "game/level_select/EstimationDisplay.h"
#include "game/platforms/PlatformTransition.h"
#include "script/Cloning.h"
#include "script/Console.h"
#include "script/Harvesting.h"
#include "script/Rooms.h"
#include "script/Scenario.h"
#include "utilities/numbers/NumUtils.h"

namespace vessen::inline script {
namespace {

using enum ResourceFlavor;

constexpr std::array Spots{"Room/Bed/Right", "Room/Bed/Middle"};
constexpr int LoopMeasures = 2;
constexpr float Away = 40.0f;  // s
constexpr float Rate = 0.5f;   // a second: a fruit every 144 steps at 72 Hz

Ref<PluckPlant> PlantAt(std::string_view spot) {
    return PlantOn<PluckPlant>(Find<PlanterSpot>(spot));
}

Ref<FruitCollector> Collector() {
    return Find<FruitCollector>("Room/Collector");
}

float Held() {
    return Collector()->Resources[PluckPlantFruit];
}

const std::string& Readout(std::string_view line) {
    const EstimationDisplay& display = *Console().Display;
    return (line == "Ready" ? display.ReadyText : display.MetricText)->Text();
}

int Now() {
    return GameHarness::FixedFrameCount();
}

/// Picks the plant's fruit, holds it over the collector and lets go at the moment given.
Routine DropWhen(Hand& hand, Ref<PluckPlant> plant, std::function<bool()> moment) {
    co_await Pluck(hand, plant);
    co_await hand.Carry(Spot(Collector()->GetTransform().Find("Mouth")) + Axis::Up * 0.2f);
    co_await WaitUntil(moment, "the moment to let go", 4.0f);
    co_await hand.Release();
}

/// Two clones, each with a plant of its own, drop a fruit once a loop, half a loop apart.
Routine BuildMachine(Player& player) {
    // Steps that the second clone needs, from starting to record to holding its fruit over the bucket.
    constexpr int Lead = 150;
    const int loop = LoopMeasures * LoopingManager::FramesPerMeasure();
    for (const char* spot : Spots)
        co_await SowAt(player, spot);
    co_await WaitUntil([] { return PlantAt(Spots[0])->IsRipe() && PlantAt(Spots[1])->IsRipe(); }, "ripe fruit", 10.0f);
    co_await ChooseLength(player, LoopMeasures);

    int first = 0;
    co_await player.Right.Reach(Spot(PlantAt(Spots[0])->FruitPosition) + Axis::Back * 0.25f);
    co_await Record(player, DropWhen(player.Right, PlantAt(Spots[0]), [&first] {
                        first = Now();
                        return true;
                    }));
    const auto phase = [&first, loop](int offset) { return NumUtils::Mod(Now() - first - offset, loop) == 0; };
    co_await player.Right.Reach(Spot(PlantAt(Spots[1])->FruitPosition) + Axis::Back * 0.25f);
    co_await WaitUntil([&] { return phase(loop / 2 - Lead); }, "the second clone's moment", 6.0f);
    co_await Record(player, DropWhen(player.Right, PlantAt(Spots[1]), [&] { return phase(loop / 2); }));
    co_await player.Right.Rest();
}

/// Leaving the room's floor starts a new measurement; the lever waits for it. Analysers that have already seen the
/// machine's pattern are ready at once.
Routine MeasureAtTheConsole(Player& player, bool fresh) {
    co_await GoToLift(player);
    if (fresh) {
        ExpectEqual(Readout("Ready"), "<mark=#000000A0> Analyzing... </mark>", "the console's state");
        co_await Select(player, Study);
        co_await TryLever(player);
        Expect(!PlatformTransition::Instance()->ChangingPlatforms(), "the lever to be blocked while analysing");
        co_await player.LookAt(Console().Display);
        player.Shot("analyzing");
    }

    co_await WaitUntil([] { return Console().ReadyToChangePlatforms(); }, "the analysis", 40.0f);
    ExpectEqual(Readout("Ready"), "Ready for archival.", "the console's state");
    ExpectEqual(Readout("Metric"),
                fmt::format("<mark=#000000A0> 30 {}/min </mark>", ResourceHelpers::SpriteTag(PluckPlantFruit)),
                "the measured rate");
    co_await player.WalkTo(player.Feet());
    co_await player.LookAt(Console().Display);
    player.Shot("measured");
}

/// What the room's record gains in the background while the player is in the Study, per second.
Routine AwayInTheStudy(Player& player, std::function<float()> measure, float* gain) {
    co_await Ride(player, Study);
    const float before = measure();
    co_await Wait(Away);
    *gain = measure() - before;
    co_await Ride(player, Garden);
}

}

VESSEN_SCENARIO(Background, .Name = "background", .StartScene = MainScene, .Prepare = BeginWithRoomsOpen) {
    co_await WaitForRoom();
    co_await BuildMachine(player);
    co_await MeasureAtTheConsole(player, true);

    // Nobody pumps: the collector's share piles up in the record, and the collector takes it back.
    const float held = Held();
    float piled = 0.0f;
    co_await AwayInTheStudy(
        player, [] { return PlatformManager::Instance()->GetFromName(Garden)->Background.Resources[PluckPlantFruit]; },
        &piled);
    ExpectNear(piled, Rate * Away, 1.0f, "what piled up in 40 s away");
    Expect(Held() >= held + piled - 1.0f, "the collector to hold what piled up");

    // A clone pumps each loop: now the stockpile gains instead.
    co_await EnterRoom(player);
    const Ref<PumpNozzle> pump = Find<PumpNozzle>("Room");
    co_await player.Right.Reach(Spot(pump) + Vector3(-0.2f, 0.5f, -0.5f));
    co_await Record(player, Pump(player.Right, pump));
    co_await player.Right.Rest();
    co_await player.WalkTo(Vector3(0.0f, 0.0f, -0.3f));
    co_await Wait(12.0f);
    co_await MeasureAtTheConsole(player, false);
    Expect(PlatformManager::Instance()->GetFromName(Garden)->Background.PumpRatePerSec.value_or(0.0f) >= Rate,
           "a pump rate that keeps up");
    float banked = 0.0f;
    co_await AwayInTheStudy(
        player, [] { return Stockpile::Instance().GetResourceNumberFloat(PluckPlantFruit); }, &banked);
    ExpectNear(banked, Rate * Away, 1.0f, "what the stockpile gained in 40 s away");
}

}
