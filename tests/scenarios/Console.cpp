/*
 * Takes the lift's console through its refusals, its key slot and its payment. The long scenario
 * is a chain: a clone earns the Study's key, the stockpile is filled to one fruit short of the
 * price, the key is fed while saves are kept, the game is started from each save, and then the
 * price is first refused and then paid. Each stage leaves the state that the next one needs. The
 * shorter scenario shows that a room of a later act is refused while the Study can still be
 * reached.
 */
#include "scenarios/Garden.h"

#include "core/harness/GameHarness.h"
#include "core/serialization/SaveManager.h"
#include "engine/system/Files.h"
#include "engine/system/WriteQueue.h"
#include "game/economy/Stockpile.h"
#include "game/level_select/LevelSelectIngest.h"
#include "game/platforms/PlatformCost.h"
#include "game/platforms/PlatformTransition.h"
#include "script/Cloning.h"
#include "script/Console.h"
#include "script/Harvesting.h"
#include "script/Rooms.h"
#include "script/Scenario.h"

namespace vessen::inline script {
namespace {

using enum ResourceFlavor;

const std::string Goal = "Room/Goals/Goal", Prize = "Room/Goals/Goal/Case/Reward/Prize";
const std::string CollectorPlant = "Room/Bed/Middle";
/// Steps after the slot began to swallow the Study's key: before, at and after the key goes, while the globe turns,
/// while the groove lights, while the spot rises, and once it stands.
constexpr Vector3 Walkway{0.0f, 0.0f, 6.6f}, AisleEnd{0.0f, 0.0f, 3.6f}, BesideTheClone{0.5f, 0.0f, 0.6f};
// Has to rise strictly: FeedAndKeepSaves waits for the difference between neighbours less one
// step, and gives the last step to the save. From 16 to 18 it waits 1, asks for the save, then
// waits 1 more.
constexpr std::array SaveSteps{1, 16, 18, 19, 40, 120, 170, 250, 350, 400};

Path SaveFile() {
    return GameHarness::Instance()->SaveProfileFolder / "savestate.json";
}

ResourceAmount StudyPrice() {
    return PlatformManager::Instance()->GetFromName(Study)->GetComponent<PlatformCost>()->Cost;
}

/// Feeds the key, and keeps what a save would write at each of the SaveSteps.
Routine FeedAndKeepSaves(Player& player, Ref<LevelToken> key, std::vector<std::string>* saves) {
    // A coroutine lambda reads its captures from the closure, so the closure has a name and lives
    // until Together is done.
    const auto keepSaves = [saves]() -> Routine {
        co_await WaitUntil([] { return Console().Ingest->IsSwallowing(); }, "the slot to swallow the key", 3.0f);
        int step = 0;
        for (const int at : SaveSteps) {
            co_await WaitSteps(at - step - 1);
            // What the save at this step gathered is on disk once its writes end, before any later save's.
            SaveManager::Instance()->RequestSave();
            co_await WaitSteps(1);
            WriteQueue::Drain();
            step = at;
            // Kept in memory, since the next save writes to the same file.
            saves->push_back(Files::Read(SaveFile()));
        }
    };
    // The two run side by side, because the saves have to fall while the key is being swallowed.
    co_await Together(Feed(player, key), keepSaves());
    Expect(!key, "the slot to have swallowed the key");
    co_await player.LookAt(Console().Sphere->GlobeBody);
    co_await WaitUntil([] { return SpotOf(Study).IsShown(); }, "the Study's spot to rise", 3.0f);
    player.Shot("revealed");
}

/// Starts again from each kept save, and finds the Study's spot revealed every time.
Routine RestartFromEach(Player& player, const std::vector<std::string>& saves) {
    for (size_t i = 0; i < saves.size(); ++i) {
        // The file is put in place before the quit, so the new start reads it. The last round
        // leaves the game running from the final save, where PayOnce goes on.
        Files::Write(SaveFile(), saves[i]);
        co_await player.QuitAndStart();
        co_await WaitForRoom();
        Expect(SpotOf(Study).Activated,
               fmt::format("the Study's spot to be revealed after a save at step {}", SaveSteps.at(i)));
        co_await WaitUntil([] { return SpotOf(Study).IsShown(); }, "the Study's spot to rise again", 4.0f);
    }
}

// Expects the stockpile to be one fruit short. With a price of 10 it holds 9, still 9 after the
// refusal, 10 after one more fruit and 0 after the ride; the later ride takes nothing more.
Routine PayOnce(Player& player) {
    const ResourceAmount price = StudyPrice();
    ExpectEqual(Banked(PluckPlantFruit), static_cast<int>(price.Number) - 1, "the stockpile, one short");
    co_await GoToLift(player);
    co_await Select(player, Study);
    co_await player.Right.Pull(Console().ChangePlatformsLever);
    Expect(BubbleSays(fmt::format("The lift requires {} to move.", price.ToRichTextString())), "the price's message");
    Expect(!PlatformTransition::Instance()->ChangingPlatforms(), "the lift to stay");
    ExpectEqual(Banked(PluckPlantFruit), static_cast<int>(price.Number) - 1, "the stockpile after a refusal");
    co_await player.LookAt(Console().Loc_ErrorDebugSpot);
    player.Shot("price");

    // The clone that feeds the goal stands in the middle.
    for (const Vector3& place : {Walkway, AisleEnd, BesideTheClone})
        co_await player.Teleport(place);
    co_await player.Face(player.HeadPosition() + Axis::Forward);
    co_await Bank(player, 1, CollectorPlant);
    co_await Ride(player, Study);
    ExpectEqual(Banked(PluckPlantFruit), 0, "the stockpile after paying");
    co_await Ride(player, Garden);
    co_await Ride(player, Study);
    ExpectEqual(Banked(PluckPlantFruit), 0, "the stockpile after a second ride");
}

/// Every room known and paid for, but the first act not yet done.
void RoomsKnownButActOneOpen(const std::filesystem::path& dataFolder) {
    BeginWithRoomsOpen(dataFolder);
    const Path profile = dataFolder / "UserData/UserData_RoomsOpen/SaveProfiles/SaveProfile_0/savestate.json";
    std::string saved = Files::Read(profile);
    const std::string_view done = R"("FrogBeastIncomplete": "false")";
    // The text has to match to the space: if it is not found, replace throws std::out_of_range and
    // the preparation stops.
    saved.replace(saved.find(done), done.size(), R"("FrogBeastIncomplete": "true")");
    Files::Write(profile, saved);
}

}

Routine EarnTheStudysKey(Player& player) {
    co_await SowAt(player, GardenGoalPlant);
    co_await HoverOver(player.Right, GardenGoalPlant);
    if (Cloning().MeasuresToRecord != 2)
        co_await ChooseLength(player, 2);
    // The clone goes on repeating this delivery, so the goal fills without the player, and the
    // wait below allows for many loops.
    co_await Record(player, Deliver(player.Right, GardenGoalPlant, Goal));
    co_await player.WalkTo(Vector3(0.3f, 0.0f, -0.4f));
    co_await WaitUntil([] { return Find<KVRInteractable>(Prize)->CanBeGrabbed; }, "the goal's case to open", 120.0f);
}

// The spot is taken by value, so the coroutine owns it across its waits.
Routine Bank(Player& player, int fruit, std::string spot) {
    const Ref<FruitCollector> collector = Find<FruitCollector>("Room/Collector");
    for (int picked = 0; picked < fruit; ++picked)
        co_await PluckInto(player.Right, PlantOn<PluckPlant>(Find<PlanterSpot>(spot)), collector);
    co_await Wait(1.0f);
    const Ref<PumpNozzle> pump = Find<PumpNozzle>("Room");
    // Pumping goes on until the collector is empty, however many strokes that takes; with nothing
    // in it there is no stroke at all.
    while (!collector->Resources.IsEmpty())
        co_await Pump(player.Right, pump);
    co_await player.Right.Rest();
}

VESSEN_SCENARIO(ConsoleGates, .Name = "console-gates", .StartScene = MainScene, .FromTheBeginning = true,
                .Prepare = RoomsKnownButActOneOpen) {
    co_await WaitForRoom();
    co_await GoToLift(player);
    co_await Select(player, "Platform_Act2_Fields");
    co_await WaitUntil([] { return Console().ReadyToChangePlatforms(); }, "the console to be ready", 30.0f);
    co_await player.Right.Pull(Console().ChangePlatformsLever, 0.4f, false);
    Expect(BubbleSays("This room is underwater and can't be accessed yet."), "the act's gate to refuse");
    Expect(!PlatformTransition::Instance()->ChangingPlatforms(), "the lift to stay");
    co_await player.LookAt(Console().Loc_ErrorDebugSpot);
    player.Shot("underwater");
    co_await player.Right.Rest();
    co_await Ride(player, Study);
}

VESSEN_SCENARIO(ConsoleScenario, .Name = "console", .StartScene = MainScene) {
    co_await WaitForRoom();
    co_await GoToLift(player);
    player.Shot("console");
    co_await EnterRoom(player);
    co_await EarnTheStudysKey(player);
    co_await SowAt(player, CollectorPlant);
    co_await Bank(player, static_cast<int>(StudyPrice().Number) - 1, CollectorPlant);

    co_await player.Right.Grab(Find(Prize));
    co_await player.Right.Rest();
    co_await GoToLift(player);
    // Shows that the Study's spot is revealed by the key and not by the starting save.
    Expect(!SpotOf(Study).Activated, "the Study to be unknown before its key");
    std::vector<std::string> saves;
    co_await FeedAndKeepSaves(player, Find<LevelToken>(Prize), &saves);
    co_await RestartFromEach(player, saves);
    // A restart that brought the key back would let it be fed twice.
    Expect(std::ranges::none_of(FindObjectsOfType<LevelToken>(),
                                [](const Ref<LevelToken>& key) { return key->PlatformRef.Name() == Study; }),
           "the key to stay gone");
    co_await PayOnce(player);
}

}
