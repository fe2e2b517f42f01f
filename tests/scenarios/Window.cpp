// The first hour played in the real window by its keyboard and mouse alone, as a newcomer plays it.

#include "scenarios/Menus.h"
#include "scenarios/Nursery.h"
#include "scenarios/Tutorial.h"

#include "core/assistants/Assistant.h"
#include "core/hud/HelpBubble.h"
#include "core/travel/TeleportTool.h"
#include "engine/effects/LineRenderer.h"
#include "engine/physics/HingeJoint.h"
#include "engine/ui/TextBlock.h"
#include "game/level_select/LevelSelectIngest.h"
#include "game/level_select/LevelSelectPointer.h"
#include "game/plants/Seed.h"
#include "game/platforms/MainSceneObjectReferences.h"
#include "game/platforms/PlatformTransition.h"
#include "game/props/BalconyDoor.h"
#include "game/story/PreIntro.h"
#include "game/story/Tutorial.h"
#include "game/story/TutorialPuzzles.h"
#include "kappel/controls/KVRLever.h"
#include "kappel/grabbables/KVRInteractableItem.h"
#include "kappel/hands/KVRHand.h"
#include "script/Cloning.h"
#include "script/Console.h"
#include "script/Desk.h"
#include "script/Harvesting.h"
#include "script/Rooms.h"
#include "script/Scenario.h"

namespace vessen::inline script {
namespace {

constexpr std::string_view Roots = "Platform_Act1_Frog";

/// The hints on show, each said once, as the player reads them.
class Reader {
public:
    explicit Reader(const Player& player) : player(player) {}

    void Read() {
        // Once it has opened.
        if (shotAt && Time::FixedStepCount() >= *shotAt) {
            player.Shot("hint");
            shotAt.reset();
        }
        for (const Ref<HelpBubble>& bubble : FindObjectsOfType<HelpBubble>()) {
            CheckTether(*bubble);
            if (const Ref<TextBlock> text = bubble->GetComponentInChildren<TextBlock>(Inactive::Include))
                if (!text->Text().empty() && read.insert(text->Text()).second)
                    Said(text->Text());
        }
    }
    bool Shows(std::string_view words) const {
        return std::ranges::any_of(FindObjectsOfType<HelpBubble>(), [&](const Ref<HelpBubble>& bubble) {
            const Ref<TextBlock> text = bubble->GetComponentInChildren<TextBlock>(Inactive::Include);
            return text && text->Text().find(words) != std::string::npos;
        });
    }

private:
    /// A bubble's line is not to hang in the air once the bubble has shrunk away.
    void CheckTether(const HelpBubble& bubble) {
        const bool shrunk = bubble.Bubble->LocalScale().x < 0.05f;
        const bool drawn = bubble.Line->GetGameObject().IsActiveInHierarchy() && bubble.Line->IsEnabled();
        int& steps = tetherSteps[&bubble];
        steps = shrunk && drawn ? steps + 1 : 0;
        Expect(steps < StepsFor(1.0f), "no hint's line to stay after its bubble has gone");
    }

    void Said(const std::string& words) {
        fmt::print("hint at step {}: \"{}\"\n", Time::FixedStepCount(), words);
        std::fflush(stdout);
        shotAt = Time::FixedStepCount() + StepsFor(0.6f);
    }

    const Player& player;
    std::set<std::string> read;
    std::optional<int64_t> shotAt;
    std::map<const HelpBubble*, int> tetherSteps;  /// only looked up, never gone through
};

/// Plays, reading every hint as it comes.
Routine WhileReading(Reader& reader, Routine play) {
    while (Advance(play)) {
        reader.Read();
        co_await WaitForFixedUpdate();
    }
}

Ref<BalconyDoor> LeftDoor() {
    return MainSceneObjectReferences::Instance()->BalconyDoors.front();
}

Vector3 Handle(const Ref<BalconyDoor>& door) {
    return door->GetTransform().TransformPoint({1.46f, 1.15f, 0.0f});
}

/// From the main menu: New Game, pointed at and clicked with the right button.
Routine StartANewGame(Desk& desk) {
    co_await Arrive("MainMenu");
    ExpectText(Start, "New Game");
    co_await desk.LookAt(Find(Start));
    co_await desk.Click(MouseButton::Right);
    co_await WaitUntil([] { return static_cast<bool>(Scenes::Find("Main")); }, "the hub to load", 20.0f);
    desk.Reached("new-game");
}

/// The crossing is told while the player looks on; it ends once the controls are theirs.
Routine WatchTheCrossing(Desk& desk) {
    co_await WaitUntil([] { return Find<PreIntroFlow>("PreIntroFlow")->IsStarted(); }, "the crossing to begin");
    desk.Reached("crossing");
    co_await WaitUntil([] { return TeleportTool::Instance() && TeleportTool::Instance()->IsEnabled(); },
                       "the controls to be handed over", 150.0f);
    desk.Reached("balcony");
}

/// As the hints say: Space to the doors, a door's handle held with the left button and drawn open, and in.
Routine ThroughTheDoors(Desk& desk, Reader& reader) {
    co_await WaitUntil([&] { return reader.Shows("Space"); }, "the hint to teleport", 10.0f);
    co_await desk.Teleport(Vector3(-0.2f, 0.0f, 11.3f));
    desk.Reached("at-the-doors");
    const Ref<BalconyDoor> door = LeftDoor();
    co_await desk.LookAt(Handle(door));
    desk.Press(MouseButton::Left);
    const Ref<KVRInteractableItem> handle = door->GetComponentInChildren<KVRInteractableItem>();
    co_await WaitUntil([=] { return handle->IsGrabbed(); }, "the door's handle in hand", 1.5f);
    co_await desk.Move({0.0f, 300.0f}, 0.8f);
    co_await WaitUntil([=] { return door->IsOpen(); }, "the pulled door to open", 2.0f);
    desk.Lift(MouseButton::Left);
    desk.Reached("door-open");
    co_await desk.Teleport(Vector3(-0.8f, 0.0f, 8.0f));
    co_await WaitUntil(
        [] {
            return std::ranges::all_of(MainSceneObjectReferences::Instance()->BalconyDoors,
                                       [](const Ref<BalconyDoor>& each) { return each->IsLocked(); });
        },
        "the doors to shut behind the player", 2.0f);
    desk.Reached("inside");
}

/// As the key card says: the lever's knob taken with the left button and the mouse drawn down, towards the player.
Routine PullTheLever(Desk& desk, const Ref<KVRLever>& lever, bool letGo = true) {
    co_await desk.LookAt(LeverKnob(*lever)->GetTransform().Position());
    desk.Press(MouseButton::Left);
    co_await WaitUntil([&] { return lever->Handle->IsGrabbed(); }, "the lever's knob in hand", 1.5f);
    for (int stroke = 0; stroke < 4 && lever->CurrentLeverPosition != KVRLever::LeverPosition::On; ++stroke)
        co_await desk.Move({0.0f, 120.0f}, 0.3f);
    co_await WaitUntil([&] { return lever->CurrentLeverPosition == KVRLever::LeverPosition::On; },
                       "the lever to be pulled on", 1.0f);
    if (letGo) {
        desk.Lift(MouseButton::Left);
        co_await Wait(0.3f);
    }
}

/// The clone behind the wall is to pull the lever, so the player pulls its reflection in the wall, in the air before
/// them: the wheel puts the ring where the reflected knob is, the left button closes the hand there, and the mouse
/// draws it round.
Routine PullTheReflection(Desk& desk, const KVRLever& lever) {
    const float wall = Pedestal()->Loc_Wall->Position().z;
    const auto mirrored = [wall](Vector3 point) { return Vector3(point.x, point.y, 2.0f * wall - point.z); };
    const Vector3 knob = mirrored(LeverKnob(lever)->GetTransform().Position());
    co_await desk.LookAt(knob);
    co_await desk.ReachTo(knob);
    desk.Press(MouseButton::Left);
    co_await Wait(0.3f);
    const LeverArc arc = LeverArc::Of(lever);
    for (int point = 1; point <= 6; ++point)
        co_await desk.LookAt(mirrored(arc.At(static_cast<float>(point) / 6.0f)), 1.5f);
    desk.Lift(MouseButton::Left);
    co_await desk.Scroll(-12);
}

/// The same as a person at the desk tries it, aiming only at what can be seen: the lever looked at through the glass,
/// the wheel turned in four notches so that the ring stands near, the left button held and the mouse drawn down, as one
/// pulls a lever towards oneself, and let go.
Routine PullTheReflectionAsSeen(Desk& desk, const KVRLever& lever) {
    co_await desk.LookAt(LeverKnob(lever)->GetTransform().Position());
    co_await desk.Scroll(-4);
    co_await desk.Settle();
    desk.Reached("ring-set");
    desk.Press(MouseButton::Left);
    co_await Wait(0.3f);
    co_await desk.Move({0.0f, 300.0f}, 0.8f);
    desk.Reached("drawn-down");
    desk.Lift(MouseButton::Left);
    co_await desk.Scroll(-12);
}

/// A clone that holds one sluice shut for most of each loop, recorded so that it keeps time with the clone before it.
Routine RecordAGateKeeper(Desk& desk, int gate, Ref<Assistant> keepTimeWith) {
    co_await desk.Teleport(BeforeGate(gate));
    co_await desk.LookAt(LeverKnob(*GateLever(gate))->GetTransform().Position());
    if (keepTimeWith)
        co_await WaitForLoopFrame(keepTimeWith, keepTimeWith->Playback()->Loop().TotalLength - 24);
    const size_t before = Assistant::AllAssistants().size();
    co_await desk.Tap(Key::R);
    Expect(Cloning().IsRecording(), "R to start a recording");
    co_await PullTheLever(desk, GateLever(gate), false);
    co_await WaitUntil([] { return !Cloning().IsRecording(); }, "the recording to end by itself", 8.0f);
    desk.Lift(MouseButton::Left);
    co_await WaitUntil([before] { return Assistant::AllAssistants().size() > before; }, "the clone to appear");
}

/// The clock's rug, its clone that opens the gate, the gloves, and three sluices held shut by two clones and the
/// player.
Routine SolveTheNursery(Desk& desk) {
    for (const Vector3& place : {Walkway, OnTheWay, OnTheRug})
        co_await desk.Teleport(place);
    co_await desk.LookAt(Vector3(4.3f, 1.2f, 7.5f));
    Expect(Pedestal()->PlayerInRecordingArea(), "the player to stand on the clock's rug");
    desk.Reached("on-the-rug");
    co_await WaitUntil([] { return Cloning().IsRecording(); }, "the clock to record", 20.0f);
    const Ref<TutorialPuzzle1_DoorLever> door = Find<TutorialPuzzle1_DoorLever>("Nursery/ClockPuzzle/DoorLever");
    co_await PullTheReflection(desk, *door->Lever);
    co_await WaitUntil([] { return !Assistant::AllAssistants().empty(); }, "the mirrored clone", 8.0f);
    co_await desk.LookAt(Vector3(4.3f, 1.2f, 7.6f));
    co_await WaitUntil([&] { return door->IsOpened(); }, "the clone to pull the lever", 8.0f);
    desk.Reached("gate-open");

    co_await desk.Teleport(BeforeTheGate);
    co_await desk.Teleport(BehindTheGate);
    const Ref<KVRInteractableItem> gloves = Find<KVRInteractableItem>("Nursery/ClockPuzzle/Gloves");
    co_await desk.LookAt(gloves);
    desk.Press(MouseButton::Left);
    co_await WaitUntil([] { return Cloning().EnableCloning; }, "the gloves to go on", 2.0f);
    desk.Lift(MouseButton::Left);
    desk.Reached("gloves");
    co_await Wait(2.5f);

    co_await desk.Teleport(BeforeTheGate);
    co_await RecordAGateKeeper(desk, 1, {});
    const Ref<Assistant> first = NewestClone();
    co_await RecordAGateKeeper(desk, 2, first);
    desk.Reached("two-keepers");
    co_await desk.Teleport(BeforeGate(3));
    const auto bothHeld = [] {
        return GateLever(1)->CurrentLeverPosition == KVRLever::LeverPosition::On &&
               GateLever(2)->CurrentLeverPosition == KVRLever::LeverPosition::On;
    };
    const auto locked = [] { return FloodGates()->IsLocked(); };
    // The third is pulled once both clones hold theirs; one that lets go too soon means waiting for the next loop.
    for (int tries = 0; tries < 3 && !locked(); ++tries) {
        co_await desk.LookAt(LeverKnob(*GateLever(3))->GetTransform().Position());
        co_await WaitUntil(bothHeld, "both clones to hold their sluices", 10.0f);
        co_await PullTheLever(desk, GateLever(3), false);
        co_await Wait(0.3f);
        desk.Lift(MouseButton::Left);
        co_await Wait(0.3f);
    }
    Expect(locked(), "three sluices held to lock");
    desk.Reached("sluices-shut");
    co_await WaitUntil(IsTutorialComplete, "the day", 30.0f);
    desk.Reached("day");
}

Ref<PumpNozzle> Pump() {
    return Find<PumpNozzle>("Room/Collector");
}

Ref<KVRInteractable> PumpKnob() {
    return Pump()->HandlePhysics->GetComponentInChildren<KVRInteractable>();
}

/// With the dot on what it holds and the hand there: waits for a grab to take hold.
Routine Grab(Desk& desk, Spot thing, std::function<bool()> held, const char* what) {
    co_await desk.LookAt(thing);
    desk.Press(MouseButton::Left);
    co_await WaitUntil(std::move(held), what, 2.0f);
}

/// The ripe fruit taken, carried over the collector's funnel, stepping nearer until it hangs over it, and let go of.
Routine PluckIntoTheCollector(Desk& desk, const Ref<PluckPlant>& plant) {
    co_await desk.LookAt(plant->FruitPosition);
    co_await WaitUntil([=] { return plant->IsRipe(); }, "the fruit to ripen", 10.0f);
    const Ref<KVRInteractableItem> fruit = plant->Fruit();
    co_await Grab(
        desk, fruit, [=] { return fruit->IsGrabbed(); }, "the fruit in hand");
    const Vector3 mouth = Find<Transform>("Room/Collector")->Find("Mouth")->Position();
    int stepsIn = 0;
    for (; stepsIn < 8; ++stepsIn) {
        co_await desk.LookAt(mouth, 1.0f);
        co_await Wait(0.3f);
        // The funnel takes in what comes into its mouth, even while it is held.
        if (!fruit)
            break;
        const Vector3 held = fruit->GetTransform().Position();
        if (Distance(Vector2(held.x, held.z), Vector2(mouth.x, mouth.z)) < 0.12f && held.y > mouth.y)
            break;
        co_await desk.Walk(Key::W, 0.25f);
    }
    desk.Lift(MouseButton::Left);
    co_await WaitUntil([=] { return !fruit || !fruit->IsGrabbed(); }, "the fruit to be let go of", 1.0f);
    co_await desk.Walk(Key::S, 0.25f * static_cast<float>(stepsIn));
    co_await Wait(0.5f);
}

/// As the hint says: the knob held, the mouse drawn down, and let go, so that the handle springs back and pumps.
Routine WorkThePump(Desk& desk) {
    const Ref<KVRInteractable> knob = PumpKnob();
    co_await Grab(
        desk, Pump()->HandlePhysics->GetTransform().Find("Knob"), [=] { return knob->IsGrabbed(); },
        "the pump's knob in hand");
    co_await desk.Move({0.0f, 260.0f}, 0.6f);
    co_await Wait(0.2f);
    desk.Lift(MouseButton::Left);
    co_await Wait(1.0f);
}

/// The Garden's lessons: a seed from the tray sown in the bed, its fruit plucked into the collector and pumped, and a
/// clone recorded that goes on pumping what is put in.
Routine WorkTheGarden(Desk& desk) {
    for (const Vector3& place : {Vector3(0.0f, 0.0f, 6.6f), Vector3(0.0f, 0.0f, 3.6f), Vector3()})
        co_await desk.Teleport(place);
    desk.Reached("garden");
    // What the room asks for, as a newcomer looks round for it.
    co_await desk.LookAt(Spot(Find("Room/Goals/Board")) + Axis::Up * 1.5f, 1.0f);
    desk.Reached("challenge-board");

    const Ref<Seed> seed = Find<Seed>("Room/SeedTray/Seed");
    co_await desk.Teleport(Vector3(-1.25f, 0.0f, 0.5f));
    const Ref<KVRInteractable> seedItem = seed->GetComponent<KVRInteractable>();
    co_await Grab(
        desk, seed, [=] { return seedItem->IsGrabbed(); }, "the seed in hand");
    const Ref<PlanterSpot> spot = Find<PlanterSpot>("Room/Bed/Middle");
    co_await desk.LookAt(Spot(spot) + Axis::Up * 0.1f, 1.0f);
    co_await Wait(0.5f);
    desk.Lift(MouseButton::Left);
    co_await WaitUntil([=] { return static_cast<bool>(PlantOn<PluckPlant>(spot)); }, "the seed to take root", 3.0f);
    desk.Reached("planted");

    const Ref<PluckPlant> plant = PlantOn<PluckPlant>(spot);
    co_await desk.Teleport(Vector3());
    for (int fruit = 0; fruit < 2; ++fruit)
        co_await PluckIntoTheCollector(desk, plant);
    desk.Reached("plucked");
    const int banked = Banked(ResourceFlavor::PluckPlantFruit);
    co_await WorkThePump(desk);
    Expect(Banked(ResourceFlavor::PluckPlantFruit) > banked, "the pump to bank the collector's fruit");
    desk.Reached("pumped");

    const size_t clones = Assistant::AllAssistants().size();
    co_await desk.Tap(Key::R);
    Expect(Cloning().IsRecording(), "R to start a recording");
    co_await WorkThePump(desk);
    if (Cloning().IsRecording())
        co_await desk.Tap(Key::R);
    co_await WaitUntil([=] { return Assistant::AllAssistants().size() > clones; }, "the pumping clone", 10.0f);
    desk.Reached("clone-recorded");

    // The handle pumps as it springs back, once the hand that drew it down has let go.
    bool cloneDrewItDown = false, pumpedByClone = false;
    const ScopedSubscription watching =
        Pump()->OnPumped.Subscribe([&](const ResourceAmount&) { pumpedByClone |= cloneDrewItDown; });
    const auto watch = [&] {
        if (const Ref<KVRHand> hand = PumpKnob()->AttachedHand())
            cloneDrewItDown = static_cast<bool>(hand->GetComponentInParent<Assistant>());
        return pumpedByClone;
    };
    co_await Together(PluckIntoTheCollector(desk, plant), WaitUntil(watch, "the clone to pump the fruit", 30.0f));
    desk.Reached("clone-pumps");
}

/// A key from the desk, carried over the slot and let go of there, until its room's spot rises on the globe.
Routine FeedAKey(Desk& desk, const Ref<LevelToken>& token) {
    const Ref<KVRInteractableItem> key = token->GetComponentInChildren<KVRInteractableItem>();
    const std::string room = token->PlatformRef.Name();
    co_await Grab(
        desk, key, [=] { return key->IsGrabbed(); }, "the key in hand");
    co_await desk.LookAt(Console().Ingest->Loc_Slot->Position() + Axis::Up * 0.05f, 1.0f);
    co_await Wait(0.4f);
    desk.Lift(MouseButton::Left);
    co_await WaitUntil([room] { return SpotOf(room).IsShown(); }, "the room's spot to rise", 8.0f);
}

/// The plunger taken by its knob and held to the room's spot on the globe until it sticks there.
Routine StickThePlunger(Desk& desk, std::string_view room) {
    const LevelSelectPointer& plunger = *Console().Pointer;
    const Ref<KVRInteractable> knob = plunger.GetComponent<KVRInteractable>();
    const Ref<LevelSelectSpot> spot(&SpotOf(room));
    co_await WaitUntil([] { return !Console().Sphere->IsTurning(); }, "the globe to settle", 8.0f);
    co_await Grab(
        desk, plunger.GetTransform().TransformPoint({0.0f, 0.0f, -0.13f}), [=] { return knob->IsGrabbed(); },
        "the plunger in hand");
    // At the first try, or the second if the globe has turned under it.
    for (int tries = 0; tries < 2 && plunger.CurrentSelection() != spot; ++tries) {
        co_await desk.LookAt(spot, 1.0f);
        co_await Wait(0.4f);
    }
    Expect(plunger.CurrentSelection() == spot, "the plunger to stick on the spot");
    desk.Lift(MouseButton::Left);
    co_await Wait(0.3f);
}

/// At the console by the lift, as the README tells: the keys that the opening left on its desk fed to the slot, the
/// plunger stuck on the Roots, and the lift's lever pulled, down to them.
Routine RideFromTheConsole(Desk& desk) {
    // An arc that comes down at the desk's foot steps back off it; a step forwards brings the desk into reach.
    const Vector3 beforeTheDesk = Console().GetTransform().TransformPoint({0.0f, 0.0f, -0.9f});
    for (const Vector3& place :
         {Vector3(0.0f, 0.0f, 3.6f), Vector3(0.0f, 0.0f, 6.6f), Vector3(-2.4f, 0.0f, 5.6f), beforeTheDesk})
        co_await desk.Teleport(place);
    co_await desk.LookAt(Console().Sphere->GlobeBody, 1.0f);
    co_await desk.Walk(Key::W, 0.3f);
    co_await desk.LookAt(Console().Sphere->GlobeBody, 1.0f);
    desk.Reached("console");
    const Ref<MainSceneObjectReferences> hub = MainSceneObjectReferences::Instance();
    co_await FeedAKey(desk, hub->GardenToken);
    co_await FeedAKey(desk, hub->FrogBeastToken);
    desk.Reached("keys-fed");
    co_await StickThePlunger(desk, Roots);
    desk.Reached("plunger");
    co_await WaitUntil([] { return Console().ReadyToChangePlatforms(); }, "the console to be ready", 30.0f);
    co_await PullTheLever(desk, Console().ChangePlatformsLever);
    Expect(PlatformTransition::Instance()->ChangingPlatforms(), "the lift to start");
    co_await WaitForRoom();
    ExpectEqual(CurrentRoom().Name(), std::string(Roots), "the room");
    co_await desk.LookAt(Vector3(0.0f, 1.2f, 0.0f), 1.0f);
    desk.Reached("roots");
}

Routine PlayTheFirstHour(Desk& desk, Reader& reader) {
    co_await StartANewGame(desk);
    co_await WatchTheCrossing(desk);
    co_await ThroughTheDoors(desk, reader);
    co_await SolveTheNursery(desk);
    co_await WorkTheGarden(desk);
    co_await RideFromTheConsole(desk);
}

}

VESSEN_SCENARIO(WindowFirstHour, .Name = "window-first-hour", .StartScene = FirstScene, .FromTheBeginning = true,
                .Window = true) {
    Desk desk(player);
    Reader reader(player);
    co_await WhileReading(reader, PlayTheFirstHour(desk, reader));
}

}

namespace vessen::inline script {

/// The same from the balcony, with the crossing skipped.
VESSEN_SCENARIO(WindowFromTheBalcony, .Name = "window-from-the-balcony", .StartScene = MainScene,
                .FromTheBeginning = true, .Window = true, .Test = false, .Prepare = SkipTheCrossing) {
    Desk desk(player);
    Reader reader(player);
    co_await WaitForRoom();
    co_await WhileReading(reader, [](Desk& desk, Reader& reader) -> Routine {
        co_await ThroughTheDoors(desk, reader);
        co_await SolveTheNursery(desk);
        co_await WorkTheGarden(desk);
        co_await RideFromTheConsole(desk);
    }(desk, reader));
}

}

namespace vessen::inline script {

/// The Garden's part alone, from the hub of a game whose opening is done.
VESSEN_SCENARIO(WindowGarden, .Name = "window-garden", .StartScene = MainScene, .Window = true, .Test = false) {
    Desk desk(player);
    Reader reader(player);
    co_await WaitForRoom();
    co_await WhileReading(reader, [](Desk& desk) -> Routine {
        co_await WorkTheGarden(desk);
        co_await RideFromTheConsole(desk);
    }(desk));
}

}

namespace vessen::inline script {

/// The doors and the nursery's clock alone, from the balcony, worked as a person tries it, for working on the mirror.
/// It prints how far from the knob the clone's hand closes.
VESSEN_SCENARIO(WindowMirror, .Name = "window-mirror", .StartScene = MainScene, .FromTheBeginning = true,
                .Window = true, .Test = false, .Prepare = SkipTheCrossing) {
    Desk desk(player);
    Reader reader(player);
    co_await WaitForRoom();
    co_await WhileReading(reader, [](Desk& desk, Reader& reader) -> Routine {
        co_await ThroughTheDoors(desk, reader);
        for (const Vector3& place : {Walkway, OnTheWay, OnTheRug})
            co_await desk.Teleport(place);
        co_await desk.LookAt(Vector3(4.3f, 1.2f, 7.5f));
        co_await WaitUntil([] { return Cloning().IsRecording(); }, "the clock to record", 20.0f);
        const Ref<TutorialPuzzle1_DoorLever> door = Find<TutorialPuzzle1_DoorLever>("Nursery/ClockPuzzle/DoorLever");
        const Ref<KVRLever> lever = door->Lever;
        co_await PullTheReflectionAsSeen(desk, *lever);
        co_await WaitUntil([] { return !Assistant::AllAssistants().empty(); }, "the mirrored clone", 8.0f);
        co_await desk.LookAt(Vector3(4.3f, 1.2f, 7.6f));
        const auto closes = [=] {
            for (const Ref<KVRHand>& hand : Assistant::AllAssistants().front()->GetComponentsInChildren<KVRHand>())
                if (hand->HoldButtonDown())
                    fmt::print("the clone's hand closes {:.2f} m from the knob\n",
                               Distance(hand->GetTransform().Position(), LeverKnob(*lever)->GetTransform().Position()));
            return door->IsOpened();
        };
        co_await WaitUntil(closes, "the clone to pull the lever", 8.0f);
        desk.Reached("gate-open");
    }(desk, reader));
}

}
