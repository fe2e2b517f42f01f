#include "scenarios/Frog.h"
#include "scenarios/Garden.h"
#include "scenarios/Kitchen.h"
#include "scenarios/Lessons.h"
#include "scenarios/Menus.h"
#include "scenarios/Nursery.h"
#include "scenarios/Plants.h"
#include "scenarios/Playthrough.h"
#include "scenarios/PreIntro.h"
#include "scenarios/Study.h"
#include "scenarios/Tutorial.h"

#include "core/harness/GameHarness.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/bonding/TransmutationStation.h"
#include "game/dialogue/DialogueSceneAsset.h"
#include "game/economy/Resource.h"
#include "game/level_select/LevelToken.h"
#include "game/platforms/MainSceneObjectReferences.h"
#include "game/story/BalconyRadio.h"
#include "game/story/Tutorial.h"
#include "scenarios/Balcony.h"
#include "script/Cloning.h"
#include "script/Console.h"
#include "script/Cooking.h"
#include "script/Harvesting.h"
#include "script/Rooms.h"
#include "script/Scenario.h"

namespace vessen::inline script {
namespace {

using enum ResourceFlavor;

constexpr std::string_view Kitchen = "Platform_Act1_LaboratoryB", Roots = "Platform_Act1_Frog";
/// What the first act spends of each fruit: the Study and the balcony's doors, and the frog's primer; the kitchen; and
/// the Fields, the first room of the second act.
constexpr int PluckSpent = 10 + 10 + 10, CutSpent = 20, TartsForTheFields = 20;

/// In each of the first act's rooms that has one, the key that its goal gives.
const std::string Prize = "Room/Goals/Goal/Case/Reward/Prize", KitchenPrize = "Room/Goal/Case/Reward/Prize";
const std::string StudyPlant = "Room/Bed/Middle";

/// The keys that the opening leaves on the console, fed to it so that the globe shows their rooms.
Routine FeedTheOpeningsKeys(Player& player) {
    co_await GoToLift(player);
    const Ref<LevelToken> first = MainSceneObjectReferences::Instance()->GardenToken;
    Expect(first->GetComponent<Rigidbody>()->IsKinematic(), "the first key to lie still until it is taken");
    co_await player.Left.Grab(first);
    Expect(!first->GetTransform().Parent(), "the key to be free of the desk once taken");
    co_await Feed(player, first);
    co_await Feed(player, MainSceneObjectReferences::Instance()->FrogBeastToken);
    co_await WaitUntil([] { return SpotOf(Garden).IsShown() && SpotOf(Roots).IsShown(); }, "both rooms on the globe",
                       8.0f);
}

/// Out on the balcony: presses the radio's knob while it has calls waiting, and hears each call to its end. It ends on
/// the walkway.
Routine AnswerTheRadio(Player& player) {
    co_await GoOntoTheBalcony(player);
    co_await StandAtTheRadio(player);
    const BalconyRadio& radio = Radio();
    co_await player.LookAt(Find("Radio/Knob/Lit"));
    player.Shot("radio");
    while (radio.HasNextScene()) {
        co_await PressTheKnob(player);
        co_await WaitUntil([] { return !Speaking().empty(); }, "the call to be spoken", 10.0f);
        // The radio takes a call off its queue once the call and its fade are over.
        const std::string call = Speaking();
        co_await WaitUntil(
            [&] {
                return std::ranges::none_of(radio.Queue(), [&](const BalconyRadio::RadioScene& waiting) {
                    return waiting.Scene->Identifier == call;
                });
            },
            "the call to end", 300.0f);
    }
    co_await player.Teleport({0.0f, 0.0f, 9.9f});
    co_await player.Teleport({0.0f, 0.0f, 6.6f});
}

Routine PlayTheGarden(Player& player, const Journey& journey) {
    co_await EnterRoom(player);
    player.Shot("garden");
    co_await SeedBagAndPlanting(player);
    co_await PullingOut(player);
    co_await EnterRoom(player);
    co_await Harvesting(player);
    co_await Checkpoint(player, journey);

    co_await EnterRoom(player);
    co_await EarnTheStudysKey(player);
    player.Shot("garden-goal");
    co_await FeedTheGoalsKey(player, Prize);
    co_await Checkpoint(player, journey);
    // What the lessons left in the collector is banked with the rest.
    co_await EnterRoom(player);
    const int collected = static_cast<int>(Find<FruitCollector>("Room/Collector")->Resources[PluckPlantFruit]);
    co_await Bank(player, PluckSpent - Banked(PluckPlantFruit) - collected, GardenBankPlant());
    ExpectEqual(Banked(PluckPlantFruit), PluckSpent, "the Garden's fruit in the stockpile");
    co_await PullBalconyToll(player);
    co_await AnswerTheRadio(player);
    co_await Checkpoint(player, journey);
}

Routine PlayTheStudy(Player& player, const Journey& journey) {
    co_await Ride(player, Study);
    co_await Checkpoint(player, journey);
    co_await EnterRoom(player);
    player.Shot("study");
    co_await TakeTheGlovesUpgrade(player);
    co_await Checkpoint(player, journey);

    co_await EnterRoom(player);
    co_await player.Right.Grab(Find("Room/KnifeRack/Knife"));
    co_await player.Right.Reach(player.Right.Position() + Axis::Up * 0.3f);
    co_await BankCutFruit(player, CutSpent);
    ExpectEqual(Banked(CutPlantFruit), CutSpent, "the Study's fruit in the stockpile");
    co_await EarnTheStudysGoal(player, "Room/Goals/Goal");
    player.Shot("study-goal");
    co_await FeedTheGoalsKey(player, Prize);
    co_await Checkpoint(player, journey);
}

/// Beside the cooker, with its machine running: a fourth clone of two measures catches the first of the two tarts that
/// each loop throws out, and lobs it into the goal across the room, until its case opens.
Routine EarnTheFieldsKey(Player& player) {
    const Ref<Transform> spout = Find<TransmutationStation>("Room/Cooker")->OutputSpawnLocation;
    const Vector3 up = Axis::Up * 3.3f, back = spout->Forward() * 1.9f;
    co_await CatchAndLob(player, {spout, up + back}, CookedPluckPlantFruit, 3.3,
                         Spot(Find("Room/Goal/Mouth")) + Axis::Up * 0.1f);
    co_await WaitUntil([] { return Find<KVRInteractable>(KitchenPrize)->CanBeGrabbed; }, "the kitchen's case to open",
                       120.0f);
}

Routine PlayTheKitchen(Player& player, const Journey& journey) {
    co_await Ride(player, Kitchen);
    co_await Checkpoint(player, journey);
    co_await EnterRoom(player);
    co_await Recentre(player);
    player.Shot("kitchen");
    co_await BuildTheKitchensMachine(player);
    const Ref<FruitCollector> collector = Find<FruitCollector>("Room/Collector");
    co_await WaitUntil([=] { return collector->Resources[CookedPluckPlantFruit] >= TartsForTheFields; },
                       "the tarts for the Fields", 120.0f);
    co_await PumpTheKitchensTarts(player, TartsForTheFields);
    co_await EarnTheFieldsKey(player);
    co_await player.WalkTo(Vector3(0.9f, 0.0f, -0.3f));
    co_await player.LookAt(Find("Room/Goal"));
    player.Shot("kitchen-lob");
    co_await FeedTheGoalsKey(player, KitchenPrize);
    co_await Checkpoint(player, journey);
}

Routine PlayTheRoots(Player& player, const Journey& journey) {
    co_await AnswerTheRadio(player);
    co_await Checkpoint(player, journey);
    co_await Ride(player, Roots);
    co_await Checkpoint(player, journey);
    co_await EnterRoom(player);
    player.Shot("roots");
    co_await WakeTheFrog(player);
    // Back from the primer to the room's middle, where the whole frog is in view.
    co_await player.Teleport(Vector3(-0.6f, 0.0f, 0.6f));
    co_await player.Face(Find("Room/FrogBeast/Body/Head"));
    player.Shot("frog-awake");
    co_await FeedTheFrogByClones(player);
    co_await Checkpoint(player, journey);
    co_await AnswerTheBridge(player, "act1_bridge_1", "act1_bridge_2");
    co_await Checkpoint(player, journey);
}

}

Routine BankCutFruit(Player& player, int fruit) {
    const Ref<FruitCollector> collector = Find<FruitCollector>("Room/Collector");
    for (int cut = 0; cut < fruit; ++cut)
        co_await CutAndCatch(player, PlantOn<CutPlant>(Find<PlanterSpot>(StudyPlant)), collector);
    // Its pump is on a hose, which has to be docked first.
    const Ref<PumpNozzle> pump = Find<PumpNozzle>("Room");
    co_await player.Left.Grab(Spot(pump) + Axis::Up * 0.12f);
    co_await DockOn(player.Left, Find<HarvesterPort>("Room/Collector/HosePort"));
    while (!collector->Resources.IsEmpty())
        co_await Pump(player.Left, pump);
    co_await player.Left.Rest();
}

Routine PumpTheKitchensTarts(Player& player, int banked) {
    // The pump stands behind the cooker: it is reached from beside it, out of the clones' way.
    const Ref<PumpNozzle> pump = Find<PumpNozzle>("Room");
    co_await player.Teleport(Vector3(0.9f, 0.0f, -0.3f));
    co_await player.WalkTo(Vector3(0.7f, 0.0f, -1.3f));
    co_await player.Face(pump);
    while (Banked(CookedPluckPlantFruit) < banked)
        co_await Pump(player.Right, pump);
    co_await player.Right.Rest();
}

std::string GardenBankPlant() {
    for (const char* spot : {"Room/Bed/Right", "Room/Bed/Middle", "Room/Bed/Left"})
        if (PlantOn<PluckPlant>(Find<PlanterSpot>(spot)))
            return spot;
    Expect(false, "a pluck plant in the Garden's first bed");
    return {};
}

Routine Recentre(Player& player) {
    const Vector3 feet = player.Feet();
    co_await Together(player.Left.Rest(), player.Right.Rest());
    co_await player.WalkTo(player.Room().Position());
    if (Distance(player.Feet(), feet) > 0.3f)
        co_await player.Teleport(feet);
}

Routine PlayActOne(Player& player, const Journey& journey) {
    co_await Arrive("MainMenu");
    ExpectText(Start, "New Game");
    co_await Click(player, Start);
    co_await WaitUntil([] { return static_cast<bool>(Scenes::Find("Main")); }, "the hub to load", 20.0f);
    co_await WatchThePreIntro(player);
    co_await ThroughTheBalconyDoors(player);
    co_await SolveTheNursery(player);
    co_await WaitUntil(IsTutorialComplete, "the tutorial to end", 15.0f);
    co_await Checkpoint(player, journey);

    co_await FeedTheOpeningsKeys(player);
    co_await Checkpoint(player, journey);
    co_await PlayTheGarden(player, journey);
    co_await PlayTheStudy(player, journey);
    co_await PlayTheKitchen(player, journey);
    co_await PlayTheRoots(player, journey);
}

/// Takes a room's key out of its goal's open case, and feeds it to the console.
/// A step from it, on the side of the room's middle.
Vector3 StepFrom(Vector3 target) {
    const Vector3 below = ProjectOnPlane(target, Axis::Up);
    return below - Normalized(below) * 0.6f;
}

/// Takes the key from where the room handed it out, feeds it to the console and waits for the spot that it reveals.
/// Without a way there, the player steps up to it from the room's middle.
Routine TakeTheKeyToTheConsole(Player& player, const std::string& path, std::vector<Vector3> way,
                               std::vector<Vector3> back) {
    const Ref<KVRInteractable> key = Find<KVRInteractable>(path);
    co_await WaitUntil([key] { return key->CanBeGrabbed; }, "the key to be free to take", 90.0f);
    if (way.empty())
        way.push_back(StepFrom(key->GetTransform().Position()));
    for (const Vector3& place : way)
        co_await player.Teleport(place);
    co_await player.LookAt(key);
    player.Shot("key");
    co_await player.Right.Grab(key);
    co_await player.Right.Rest();
    for (const Vector3& place : back)
        co_await player.Teleport(place);
    co_await FeedToReveal(player, key->GetComponent<LevelToken>());
}

Routine FeedTheGoalsKey(Player& player, std::string prize) {
    co_await EnterRoom(player);
    // Most goals stand within a lean of the room's middle; from a step towards one, the way back is the way there.
    const Vector3 at = Find(prize)->GetTransform().Position(), halfway(at.x * 0.5f, 0.0f, at.z * 0.5f);
    const bool far = Length(Vector2(at.x, at.z)) > 2.8f;
    if (far)
        co_await player.Teleport(halfway);
    co_await player.Right.Grab(Find(prize));
    co_await player.Right.Rest();
    if (far)
        co_await player.WalkTo(halfway);
    co_await FeedToReveal(player, Find<LevelToken>(prize));
}

namespace {

/// With the knife in the right hand: cuts the Study's fruit as soon as it is ripe, catches it in the other hand and
/// lobs it into the goal across the room.
Routine CutAndLob(Player& player, Ref<CutPlant> plant, std::string goal) {
    co_await player.WalkTo(Vector3());
    co_await CutIntoTheOtherHand(player, plant);
    co_await player.Left.Throw(Spot(Find(goal + "/Mouth")) + Axis::Up * 0.1f, 0.6f);
    co_await player.Left.Rest();
}

}

Routine EarnTheStudysGoal(Player& player, std::string goal) {
    const Ref<KVRInteractable> prize = Find<KVRInteractable>(goal + "/Case/Reward/Prize");
    for (int fruit = 0; fruit < 60 && !prize->CanBeGrabbed; ++fruit)
        co_await Together(CutAndLob(player, PlantOn<CutPlant>(Find<PlanterSpot>(StudyPlant)), goal), Wait(3.6f));
    Expect(prize->CanBeGrabbed, "a fruit every 3.6 s to open the Study's case");
    co_await player.WalkTo(Vector3());
    co_await player.Right.Release();
    co_await Together(player.Left.Rest(), player.Right.Rest());
}

}
