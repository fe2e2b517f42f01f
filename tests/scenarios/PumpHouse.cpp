#include "scenarios/PumpHouse.h"
#include "game/economy/AutoHarvester.h"
#include "game/economy/FruitCollector.h"
#include "game/economy/TollBooth.h"
#include "game/plants/FloatFruit.h"
#include "game/plants/FloatPlant.h"
#include "kappel/grabbables/KVRInteractable.h"
#include "scenarios/Achievements.h"
#include "scenarios/Floating.h"
#include "scenarios/Slingshots.h"
#include "script/Cloning.h"
#include "script/Gardening.h"
#include "script/Harvesting.h"
#include "script/Rooms.h"
#include "script/Scenario.h"

namespace vessen::inline script {
namespace {

using enum ResourceFlavor;

/// Between the float plants and the collector, within a lean of both; and beside the bed's east end, on either side.
constexpr Vector3 Picker{0.0f, 0.0f, -1.55f}, BehindTheBed{0.95f, 0.0f, -1.6f}, BesideTheBed{1.3f, 0.0f, 0.2f};
/// Between the bed's east plant and the goal, a lean from both.
constexpr Vector3 Feeder{1.45f, 0.0f, -1.35f};

Ref<FloatPlant> FloatPlantAt(std::string_view spot) {
    return PlantOn<FloatPlant>(Find<PlanterSpot>(fmt::format("Room/Bed/{}", spot)));
}

/// Takes the plant's fruit as soon as it is ripe, and throws it down into the bucket from above: let go over it, a
/// float fruit would drift away.
Routine PickInto(Player& player, Hand& hand, Ref<FloatPlant> plant) {
    co_await WaitUntil([=] { return plant->IsRipe(); }, "the float fruit to ripen");
    co_await hand.Grab(plant->CurrentFruit());
    co_await player.LookAt(Mouth());
    co_await hand.Carry(Spot(Mouth()) + Axis::Up * 0.3f);
    co_await hand.Fling(Axis::Down * 1.5f);
    co_await hand.Rest();
}

/// Round the bed's east end, if the player is behind it, to shoot from the slingshot.
Routine ShootFrom(Player& player, std::string_view side) {
    if (Distance(player.Feet(), BehindTheBed) < 1.0f)
        co_await player.Teleport(BesideTheBed);
    co_await ShootIntoTheBucket(player, Slingshot(side));
}

/// Docks the hose's nozzle on the collector and pumps until the stockpile holds so many float fruit.
Routine PumpUntil(Player& player, int floatFruit) {
    const Ref<PumpNozzle> pump = Find<PumpNozzle>("Room/Collector/Reel");
    co_await player.Teleport(BesideTheBed);
    co_await player.Teleport(BehindTheBed);
    co_await player.LookAt(Find("Room/Collector"));
    co_await player.Left.Grab(Spot(pump) + Axis::Up * 0.12f);
    co_await DockOn(player.Left, Find<HarvesterPort>("Room/Collector/HosePort"));
    for (int stroke = 0; Banked(FloatFruit) < floatFruit; ++stroke) {
        Expect(stroke < 20, "the hose to bank float fruit");
        co_await Pump(player.Left, pump);
    }
    co_await player.Left.Rest();
}

}

Routine EarnTheInfirmarysKey(Player& player) {
    co_await player.Teleport(BesideTheBed);
    co_await player.Teleport(BehindTheBed);
    co_await FeedAFloatFruitGoal(player, FloatPlantAt("Right"), Find("Room/Goals/Goal")->GetTransform(), Feeder, 0.6f);
    const Ref<Assistant> feeder = NewestClone();
    const Ref<KVRInteractable> key = Find<KVRInteractable>("Room/Goals/Goal/Case/Reward/Prize");
    co_await player.LookAt(key);
    co_await WaitUntil([key] { return key->CanBeGrabbed; }, "the goal to hand out the Infirmary's key", 90.0f);
    co_await WaitUntilStill(feeder);
    co_await DeleteClone(player, feeder);
    co_await player.LookAt(key);
    player.Shot("key");
    co_await player.Teleport(BehindTheBed);
}

Routine BuildThePumpHouseMachine(Player& player) {
    co_await ChooseLength(player, 2);
    // Round the bed, by its east end.
    co_await player.Teleport(BesideTheBed);
    co_await player.Teleport(BehindTheBed);
    co_await player.WalkTo(Picker);
    co_await player.LookAt(FloatPlantAt("Left")->FruitPosition);
    co_await WaitUntil([] { return FloatPlantAt("Left")->IsRipe() && FloatPlantAt("Right")->IsRipe(); },
                       "the float fruit to ripen", 20.0f);
    // A clone for each plant: one pair of hands takes too long to see to both in a loop.
    co_await Record(player, PickInto(player, player.Left, FloatPlantAt("Left")));
    co_await player.LookAt(FloatPlantAt("Right")->FruitPosition);
    co_await WaitUntil([] { return FloatPlantAt("Right")->IsRipe(); }, "the float fruit to ripen");
    co_await Record(player, PickInto(player, player.Right, FloatPlantAt("Right")));
    co_await player.WalkTo(BehindTheBed);
    co_await ShootFrom(player, "West");
    co_await ShootFrom(player, "East");

    // What is in the bucket is the player's only once it is banked: by hand with the hose, until there is enough to
    // hire the harvester, which then banks it all for a float fruit every 4 s.
    co_await Wait(10.0f);
    co_await PumpUntil(player, 8);
    const Ref<TollBooth> booth = Find<TollBooth>("Room/Collector/Booth");
    co_await player.GoTo(Vector3(-0.35f, 0.0f, -1.7f));
    co_await player.Right.Pull(booth->Lever);
    co_await WaitUntil([=] { return booth->IsActive() && FindObjectOfType<AutoHarvester>(); }, "the harvester at work");
    co_await player.GoTo(BehindTheBed);
    co_await player.Teleport(BesideTheBed);
    co_await player.Teleport(Vector3(0.0f, 0.0f, 1.0f));
    co_await player.LookAt(Mouth());
    co_await Together(player.Left.Rest(), player.Right.Rest());
}

VESSEN_SCENARIO(SolveOxygenMachine, .Name = "solve-oxygen-machine", .StartScene = MainScene,
                .Prepare = BeginWithRoomsOpen) {
    const AchievementLog achievements;
    co_await WaitForRoom();
    co_await Ride(player, PumpHouse);
    co_await EnterRoom(player);
    player.Shot("entrance");
    co_await player.FlickTurn(4);
    co_await EarnTheInfirmarysKey(player);

    co_await BuildThePumpHouseMachine(player);
    const int banked = Banked(FloatFruit) + Banked(WaterPlantFruit);
    co_await Wait(30.0f);
    player.Shot("machine");
    Expect(Banked(FloatFruit) + Banked(WaterPlantFruit) > banked + 15, "the harvester to bank the room's fruit");

    co_await MeetTheChallenge(player, achievements, "ChallengeOxygenMachine", FloatFruit, 120.0f);
}

}
