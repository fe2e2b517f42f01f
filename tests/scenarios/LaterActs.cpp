/*
 * Plays the game's later rooms in story order, from the radio scene before the Fields to the main
 * menu after the outro. PlayTheLaterActs awaits one routine for each room; each starts with Visit
 * and hands the same journey on to Checkpoint. The order matters: a key taken to the console in
 * one room comes before the ride to the next, and the fruit pumped in the Fields has to be in the
 * stockpile before the Sanctuary and the Belfry. Most steps wait on the game's own state, with a
 * limit in seconds.
 */
#include "core/hud/GlobalFade.h"
#include "game/beasts/FuelBeast.h"
#include "game/economy/FruitCollector.h"
#include "game/story/BalconyRadio.h"
#include "kappel/grabbables/KVRInteractable.h"
#include "scenarios/Balcony.h"
#include "scenarios/Bell.h"
#include "scenarios/Floating.h"
#include "scenarios/Fuel.h"
#include "scenarios/Launch.h"
#include "scenarios/Playthrough.h"
#include "scenarios/Sanctuary.h"
#include "scenarios/Study.h"
#include "script/Cloning.h"
#include "script/Console.h"
#include "script/Harvesting.h"
#include "script/Rooms.h"
#include "script/Scenario.h"

namespace vessen::inline script {

// The fade reads 1 for a clear view and close to 0 for black, as the launch scenario's wait for
// black shows. The comparison is exact, so a fade still at 0.98 keeps this waiting even when no
// scene plays.
Routine WaitForTheRadioToEnd(float seconds) {
    co_await WaitUntil([] { return !Radio().PlayingScene() && GlobalFade::FadeToBlack().Get() == 1.0f; },
                       "the radio's scene to end", seconds);
}

namespace {

using enum ResourceFlavor;

/// What the Sanctuary's price and the Belfry's toll take between them.
constexpr int FloatFruitNeeded = 50;

// The look comes after the step, since the direction to the target depends on where the player
// stands.
Routine StepUpTo(Player& player, Vector3 target) {
    co_await player.Teleport(StepFrom(target));
    co_await player.LookAt(target);
}

// Looked up again at each call, so the waits below keep no reference between polls. The result is
// dereferenced unchecked: call it only while the beast's room is the current one.
FuelBeast& FuelBeastHere() {
    return *Find<FuelBeast>("Room/Beast");
}

}

// The checkpoint falls between the ride and the walk in.
Routine Visit(Player& player, const Journey& journey, std::string_view room) {
    co_await Ride(player, room);
    co_await Checkpoint(player, journey);
    co_await EnterRoom(player);
    // The room as one comes into it, and back to face the aisle as before.
    co_await player.FlickTurn(4);
    player.Shot("room");
    co_await player.FlickTurn(-4);
}

// The place is given in the collector's own space, so it follows the collector wherever a room
// puts it and however it is turned.
Routine BankFromTheCollector(Player& player, ResourceFlavor fruit, int banked) {
    co_await player.Teleport(Find("Room/Collector")->GetTransform().TransformPoint(Vector3(0.0f, 0.0f, -0.9f)));
    co_await PumpFromTheCollector(player, fruit, banked);
}

// `banked` is the total to reach, not an amount to add: with 30 in the stockpile and 50 asked for,
// it pumps until the stockpile shows 50, and with 50 there already it pumps nothing. It turns to
// the pump but does not walk, so the caller must stand within reach.
Routine PumpFromTheCollector(Player& player, ResourceFlavor fruit, int banked) {
    const Ref<FruitCollector> collector = Find<FruitCollector>("Room/Collector");
    const Ref<PumpNozzle> pump = Find<PumpNozzle>("Room/Collector");
    co_await player.Face(pump);
    while (Banked(fruit) < banked) {
        // The limit of 120 seconds applies to each pump anew, not to the whole harvest.
        co_await WaitUntil([=] { return collector->Resources[fruit] >= 4.0f; }, "fruit to pump", 120.0f);
        co_await Pump(player.Right, pump);
    }
    co_await player.Right.Rest();
}

Routine PlayTheFields(Player& player, const Journey& journey) {
    co_await Visit(player, journey, Fields);
    co_await FeedTheFieldsGoal(player);
    co_await TakeTheKeyToTheConsole(player, "Room/Goals/Goal/Case/Reward/Prize");
    co_await Checkpoint(player, journey);

    // The goal's clone would take the machine's fruit.
    co_await EnterRoom(player);
    // Read after coming back in. Exactly one is expected because the code below deletes the front
    // clone alone; a second would stay behind and go on taking fruit.
    const std::vector<Ref<Assistant>> clones = CurrentRoom().Assistants();
    ExpectEqual(clones.size(), size_t{1}, "the Fields' clones once the goal is met");
    co_await StepUpTo(player, clones.front()->Rig().Head->GetTransform().Position());
    // Late in its loop, when it stands still with its hands at rest.
    co_await WaitUntilStill(clones.front());
    co_await DeleteClone(player, clones.front());
    co_await GoToFields(player);
    co_await BuildTheFieldsMachine(player);
    co_await BankFromTheCollector(player, FloatFruit, FloatFruitNeeded);
    co_await Checkpoint(player, journey);
}

Routine PlayTheSanctuary(Player& player, const Journey& journey) {
    co_await Visit(player, journey, Sanctuary);
    co_await FeedTheSanctuaryGoal(player);
    co_await TakeTheKeyToTheConsole(player, "Room/Goals/Goal/Case/Reward/Prize");
    co_await Checkpoint(player, journey);
}

Routine PlayTheBelfry(Player& player, const Journey& journey) {
    co_await Visit(player, journey, Belfry);
    co_await PayTheBellsToll(player);
    co_await Checkpoint(player, journey);
    co_await RingThreeBellsAtOnce(player);
    co_await Checkpoint(player, journey);
    co_await TakeTheKeyToTheConsole(player, "Room/FuelKey");
    co_await Checkpoint(player, journey);
    // The bell's news, and the night that ends the act.
    co_await WaitForTheRadioToEnd(300.0f);
    co_await AnswerTheBridge(player, "act3_transition", "act3_transition_2");
    // The same test passed just before the answer, so it tells something about the night only when
    // it comes after it.
    co_await WaitForTheRadioToEnd(300.0f);
    co_await Checkpoint(player, journey);
}

Routine PlayTheFuelBeast(Player& player, const Journey& journey) {
    co_await Visit(player, journey, FuelRoom);
    // Walking up to it raises it.
    co_await player.Teleport(Vector3(0.0f, 0.0f, 0.0f));
    co_await player.Face(Find("Room/Beast/Head"));
    co_await Wait(4.0f);
    for (const std::string_view cup : {"A", "B", "C"})
        co_await Dose(player, cup);
    // Stages 0 and 1 each bring a call, which is answered before the next stage is awaited. Stage
    // 2 is awaited after the loop, with no call to answer.
    for (int stage = 0; stage < 2; ++stage) {
        co_await WaitUntil([stage] { return FuelBeastHere().GetStage() == stage; }, "the beast's next stage", 12.0f);
        co_await WaitUntil([] { return Radio().HasNextScene(); }, "the stage's call", 10.0f);
        co_await AnswerTheRadio(player);
    }
    co_await WaitUntil([] { return FuelBeastHere().GetStage() == 2; }, "the beast's last stage", 12.0f);
    co_await Checkpoint(player, journey);
    co_await FeedTheFuelBeastWithClones(player);
    co_await WaitUntil([] { return FuelBeastHere().IsSolved(); }, "the clones to meet all five rates", 180.0f);
    co_await Checkpoint(player, journey);
    // Round the clones' rounds and the beast's head, to the pedestal's open side.
    co_await TakeTheKeyToTheConsole(player, "Room/WaterSpout/LaunchKey",
                                    {Vector3(0.0f, 0.0f, 1.2f), Vector3(1.5f, 0.0f, 1.2f), Vector3(1.5f, 0.0f, -0.2f)});
    co_await Checkpoint(player, journey);
}

Routine PlayTheLaunch(Player& player, const Journey& journey) {
    co_await Visit(player, journey, LaunchRoom);
    // The room keeps nothing of the chart: a save here would start it again at the approach.
    co_await ChartTheStars(player);
    co_await PullTheLaunchLever(player);
    // Find may give nothing yet, so it is tested before the scene is asked whether it has loaded.
    co_await WaitUntil([] { return Scenes::Find("Outro") && Scenes::Find("Outro")->IsLoaded(); }, "the outro", 150.0f);
    co_await WatchTheOutro(player);
}

Routine PlayTheLaterActs(Player& player, const Journey& journey) {
    co_await WaitForTheRadioToEnd(300.0f);
    co_await EnterRoom(player);
    co_await PlayTheFields(player, journey);
    co_await PlayTheSanctuary(player, journey);
    co_await PlayTheBelfry(player, journey);
    co_await PlayTheFuelBeast(player, journey);
    co_await PlayTheLaunch(player, journey);
}

}
