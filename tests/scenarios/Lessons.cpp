/*
 * Takes a new game through its lessons and checks that each hint comes at its moment, goes once
 * its action is done and stays away after a restart. Hints are recognised by the text they show,
 * through Bubble, while ShowHint and ExpectGone check their coming and going. The stages run in a
 * fixed order in one game: the planting lesson fills a bed spot that Harvesting has to avoid, the
 * gloves' upgrade waits in the Study, and NothingReturns needs all the lessons finished before it
 * restarts.
 */
#include "scenarios/Lessons.h"

#include "core/assistants/CloneLengthControl.h"
#include "core/hud/HelpBubble.h"
#include "core/hud/TextCard.h"
#include "core/player/RealPlayer.h"
#include "engine/ui/TextBlock.h"
#include "game/menus/PauseMenu.h"
#include "game/plants/Inventory.h"
#include "game/plants/Seed.h"
#include "game/story/Lessons.h"
#include "script/Cloning.h"
#include "script/Harvesting.h"
#include "script/Rooms.h"
#include "script/Scenario.h"

namespace vessen::inline script {
namespace {

using enum ResourceFlavor;

// Compared whole with what the game shows, line break included. If the game's wording changes,
// these must change with it: otherwise ShowHint runs out of time, while a check that a hint is
// absent passes without having tested anything.
constexpr std::string_view OpenBag = "Open\nSeed Bag",
                           KeepSeeds = "Place seeds in the seed bag to keep them for later.",
                           PlantHere = "Let go of the seed over the brass ring to plant it.",
                           Roots = "Plants can be removed by grabbing the roots.",
                           PumpIt = "Pump the handle to harvest fruit.",
                           TakeIt = "Take the clock glove to choose how long clones last.",
                           Lengths = "Hold the 'cloning' button to change the length of your clone.";

/// A game from its beginning, as the opening leaves it: the seed bag and the length control are off until the lessons
/// bring them back. The rooms are open, so that the Study can be reached without earning it.
void BeginAsTheOpeningLeavesIt(const std::filesystem::path& dataFolder) {
    constexpr std::array<std::string_view, 2> ToolsOff{
        R"("Inventory/InventoryEnabled": "false")",
        R"("Main/Player:CloneLengthControl/CloneLengthControlEnabled": "false")"};
    BeginWithRoomsOpen(dataFolder, ToolsOff);
}

// Returns null when no bubble shows exactly this text. The search includes inactive children, so a
// bubble's text is found even while its block is switched off. The block is dereferenced
// unchecked, so each bubble must have one.
Ref<HelpBubble> Bubble(std::string_view text) {
    for (const Ref<HelpBubble>& bubble : FindObjectsOfType<HelpBubble>())
        if (bubble->GetComponentInChildren<TextBlock>(Inactive::Include)->Text() == text)
            return bubble;
    return nullptr;
}

/// A hidden bubble shrinks away for half a second.
Routine ExpectGone(std::string_view text, std::string_view after) {
    // A tenth of a second longer than the shrinking. A hint that never appeared would pass too, so
    // the callers see it shown before they expect it gone.
    co_await Wait(0.6f);
    Expect(!Bubble(text), fmt::format("[{}] to be gone after {}", text, after));
}

// The bubble is looked up again after the wait, which guarantees that there is one to look at.
Routine ShowHint(Player& player, std::string_view text, std::string_view shot) {
    co_await WaitUntil([text] { return static_cast<bool>(Bubble(text)); }, "the hint");
    co_await player.LookAt(Spot(Bubble(text)->Bubble) + Axis::Down * 0.15f);
    co_await Wait(0.4f);
    player.Shot(shot);
}

// Null once the card has gone, which is how the gloves' lesson tells that it went with the glove.
Ref<TextCard> Card(std::string_view text) {
    for (const Ref<TextCard>& card : FindObjectsOfType<TextCard>())
        if (card->Text->Text() == text)
            return card;
    return nullptr;
}

// Resolved at each call, so it gives the collector of whichever room is current.
Ref<FruitCollector> Collector() {
    return Find<FruitCollector>("Room/Collector");
}

/// The first empty spot of the beds.
Ref<PlanterSpot> EmptyBedSpot() {
    // The list's order decides: with the first bed's left spot taken and its middle one free, the
    // middle one is returned. With all six taken the result is null, and the caller passes it on
    // to Plant unchecked.
    for (const char* path : {"Room/Bed/Left", "Room/Bed/Middle", "Room/Bed/Right", "Room/SecondBed/Left",
                             "Room/SecondBed/Middle", "Room/SecondBed/Right"})
        if (const Ref<PlanterSpot> spot = Find<PlanterSpot>(path); !spot->CurrentPlant)
            return spot;
    return nullptr;
}

}

// The storage hint is due on the first two openings of the bag and not on the third, so openings
// count: an extra one added between these steps would shift the expectations after it. The press
// before the lesson opens nothing and does not count.
Routine SeedBagAndPlanting(Player& player) {
    Hand& hand = MainHand(player);
    co_await hand.Press(Button::Secondary);
    // Half a second gives the bag time to open, if it were going to.
    co_await Wait(0.5f);
    Expect(!Inventory::Instance().IsOpen(), "the seed bag to stay shut before its lesson");

    co_await player.Teleport(Vector3(-1.25f, 0.0f, 0.4f));
    co_await player.WalkTo(Vector3(-1.55f, 0.0f, 0.8f));
    const Ref<Seed> seed = Find<Seed>("Room/SeedTray/Seed");
    co_await player.LookAt(seed);
    player.Shot("seed-tray");
    co_await hand.Grab(seed);
    co_await hand.Reach(player.HeadPosition() + Vector3(0.15f, -0.35f, 0.4f));
    Expect(Inventory::Instance().IsEnabled(), "the seed bag to come with the first seed");
    co_await ShowHint(player, OpenBag, "hint-seed-bag");
    Expect(static_cast<bool>(Bubble(PlantHere)), "the planting hint for the seed in hand");

    // The first opening: the seed goes in.
    co_await OpenSeedFlower(player);
    co_await ExpectGone(OpenBag, "the bag opened");
    co_await ShowHint(player, KeepSeeds, "hint-keep-seeds");
    // The seed is still in hand from the tray. It rests at the bag for two steps before the hand
    // opens, so that it is let go there and not on the way.
    co_await hand.Carry(Inventory::Instance().GetTransform().Position());
    co_await WaitSteps(2);
    co_await hand.Release();
    co_await hand.Press(Button::Secondary);
    co_await ExpectGone(KeepSeeds, "the first closing");

    // The second: a seed comes out, for the bed.
    co_await TakeSeed(player, PluckPlantSeed);
    Expect(static_cast<bool>(Bubble(KeepSeeds)), "the storage hint on the second opening");
    co_await hand.Press(Button::Secondary);
    co_await ExpectGone(KeepSeeds, "the second closing");

    // The bubble holds just a transform to point at, so the spot is found by position, within a
    // centimetre. With no match `pointedAt` stays null, and the check below tests that first.
    const Ref<HelpBubble> planting = Bubble(PlantHere);
    Ref<PlanterSpot> pointedAt;
    for (const Ref<PlanterSpot>& spot : FindObjectsOfType<PlanterSpot>())
        if (Distance(spot->GetTransform().Position(), planting->Loc_Target->Position()) < 0.01f)
            pointedAt = spot;
    Expect(pointedAt && !pointedAt->CurrentPlant, "the planting hint to point at an empty spot");
    co_await player.LookAt(Spot(pointedAt) + Axis::Up * 0.3f);
    co_await Wait(0.3f);
    player.Shot("hint-planting");
    // Planted in the very spot that the hint points at, since the next check ties the hint's going
    // to planting there.
    co_await Plant(hand, pointedAt);
    co_await ExpectGone(PlantHere, "planting there");

    // The third opening says nothing.
    co_await OpenSeedFlower(player);
    co_await Wait(0.5f);
    Expect(!Bubble(KeepSeeds), "no storage hint on the third opening");
    co_await hand.Press(Button::Secondary);
    // The bag has to be shut before the next lesson, which needs the hand for the roots.
    co_await WaitUntil([] { return !Inventory::Instance().IsOpen(); }, "the bag to shut");
}

// The hint depends on nearness: half a second in the room's middle must not bring it, and standing
// beside the tub must.
Routine PullingOut(Player& player) {
    co_await player.Teleport(Vector3());
    co_await Wait(0.5f);
    Expect(!Bubble(Roots), "no roots hint from the room's middle");
    co_await player.Teleport(Vector3(-0.75f, 0.0f, -1.05f));
    const Ref<PluckPlant> plant = PlantOn<PluckPlant>(Find<PlanterSpot>("Room/Tub/Spot"));
    co_await ShowHint(player, Roots, "hint-roots");
    co_await PullOut(player.Right, plant);
    co_await ExpectGone(Roots, "the roots were grabbed");
    // The plant is still in the right hand from the pull, and goes back into the spot it came
    // from.
    co_await Plant(player.Right, Find<PlanterSpot>("Room/Tub/Spot"));
}

/// The headset's own menu takes the focus while a hand holds the pump: the hand lets go of the handle, and a grip kept
/// closed all the while does not take it again. The game's pause menu opens meanwhile.
Routine FocusLost(Player& player, Hand& hand, Ref<PumpNozzle> pump) {
    co_await hand.Grab(pump->HandlePhysics->GetTransform().Find("Knob"));
    Expect(static_cast<bool>(hand.Held()), "the pump's handle in hand");
    player.Body().Focused = false;
    co_await WaitSteps(2);
    Expect(!hand.Held(), "a loss of focus to make the hand let go of the handle");
    // The grip has stayed closed since the grab, as the release comes further down. The half
    // second gives the hand time to take the handle again, which it must not do.
    player.Body().Focused = true;
    co_await Wait(0.5f);
    Expect(!hand.Held(), "a grip closed since before the focus came back to stay empty");
    co_await hand.Release();
    Expect(PauseMenu::Instance()->IsGamePaused(), "the pause menu to open as the focus went");
    // The pause menu opened by itself when the focus went, and has to be closed here, or the
    // lessons that follow would run in a paused game.
    co_await player.Left.Press(Button::Menu);
    co_await WaitUntil([] { return !PauseMenu::Instance()->IsGamePaused(); }, "the pause menu to close", 1.0f);
}

Routine Harvesting(Player& player) {
    co_await player.Teleport(Vector3(0.4f, 0.0f, 0.4f));
    // The planting lesson filled one spot, whichever its hint pointed at. If that was the right
    // one, this sows the middle one, and otherwise the right one.
    const std::string spot = Find<PlanterSpot>("Room/Bed/Right")->CurrentPlant ? "Room/Bed/Middle" : "Room/Bed/Right";
    co_await SowAt(player, spot);
    const Ref<PluckPlant> plant = PlantOn<PluckPlant>(Find<PlanterSpot>(spot));
    // The check precedes each pluck, so it runs with 0 to 10 fruit sent: ten must not bring the
    // hint yet, and the eleventh must. The counts hold for a collector that starts empty.
    for (int fruit = 0; fruit < 11; ++fruit) {
        Expect(!Bubble(PumpIt), fmt::format("no pump hint with {} fruit in the collector", fruit));
        co_await PluckInto(player.Right, plant, Collector());
    }
    // A plucked fruit counts once the collector has taken it in, so the hint is looked for after
    // the total has arrived.
    co_await WaitUntil([] { return Collector()->Resources[PluckPlantFruit] >= 11.0f; }, "the eleventh fruit");
    co_await ShowHint(player, PumpIt, "hint-pump");
    co_await Pump(player.Right, Find<PumpNozzle>("Room/Collector"));
    co_await ExpectGone(PumpIt, "a pump");
    co_await FocusLost(player, player.Right, Find<PumpNozzle>("Room/Collector"));
    co_await player.Right.Rest();
}

Routine TakeTheGlovesUpgrade(Player& player) {
    // Taken before the upgrade and kept, so that the same component is seen to go from disabled to
    // enabled.
    const Ref<CloneLengthControl> lengths = RealPlayer::Instance()->Rig->GetComponent<CloneLengthControl>();
    Expect(!lengths->IsEnabled(), "no clone lengths before the gloves' upgrade");
    const Ref<KVRInteractableItem> pickup = Find<KVRInteractableItem>("Room/GlovesUpgrade/Pickup");
    co_await player.Teleport(Vector3(0.35f, 0.0f, -1.25f));
    Expect(static_cast<bool>(Card(TakeIt)), "a card above the glove to say what it is for");
    co_await player.LookAt(Spot(pickup) + Axis::Up * 0.2f);
    player.Shot("gloves-upgrade");
    co_await OffHand(player).Grab(pickup);
    co_await WaitSteps(2);
    // A reference tests false once its object is gone, so `!pickup` means that the glove has been
    // used up and is not merely held.
    Expect(!pickup && lengths->IsEnabled(), "the upgrade to be taken, and the lengths to be selectable");
    Expect(!Card(TakeIt), "the glove's card to go with it");
    co_await OffHand(player).Reach(player.HeadPosition() + Vector3(-0.15f, -0.35f, 0.4f));
    co_await ShowHint(player, Lengths, "hint-lengths");
    co_await ChooseLength(player, 4);
    co_await ExpectGone(Lengths, "a length was chosen");
    // With no length chosen the optional is empty and reads as 0, which fails the comparison with
    // 4 instead of reading a missing value.
    ExpectEqual(Cloning().MeasuresToRecord.value_or(0), 4, "the chosen length");
}

namespace {

Routine CloneLengths(Player& player) {
    co_await Ride(player, Study);
    co_await EnterRoom(player);
    co_await TakeTheGlovesUpgrade(player);
}

/// After a restart: every lesson is done with, and nothing of them comes back.
Routine NothingReturns(Player& player) {
    // The restart replaces the scene's objects, so everything below is looked up anew and no
    // reference from an earlier stage is used.
    co_await player.Restart();
    co_await WaitForRoom();
    Expect(Inventory::Instance().IsEnabled() &&
               RealPlayer::Instance()->Rig->GetComponent<CloneLengthControl>()->IsEnabled(),
           "the seed bag and the lengths to stay");
    // Checked before the ride to the Garden, because the upgrade belongs to the Study.
    Expect(!FindObjectOfType<TeachCloneLengthControl>()->Pickup, "the upgrade to stay taken");
    co_await Ride(player, Garden);
    co_await EnterRoom(player);
    // The Garden's four lessons are different types, gathered here as their common base so that
    // one loop can ask each whether it has finished.
    for (const Ref<Flow>& lesson :
         std::vector<Ref<Flow>>{FindObjectOfType<TeachInventory>(), FindObjectOfType<TeachPlanting>(),
                                FindObjectOfType<TeachUnplanting>(), FindObjectOfType<TeachHarvester>()})
        Expect(lesson->IsFinished(), fmt::format("{} to stay finished", lesson->GetGameObject().Name()));

    // Taking a seed opens the bag and puts the seed in hand, the two occasions that brought these
    // hints before. Their absence would prove little without it.
    co_await TakeSeed(player, PluckPlantSeed);
    co_await Wait(0.5f);
    Expect(!Bubble(KeepSeeds) && !Bubble(PlantHere), "no seed bag or planting hint again");
    co_await MainHand(player).Press(Button::Secondary);
    co_await Plant(MainHand(player), EmptyBedSpot());
    // The same place beside the tub where PullingOut saw the roots hint appear.
    co_await player.Teleport(Vector3(-0.75f, 0.0f, -1.05f));
    co_await Wait(0.5f);
    Expect(!Bubble(Roots), "no roots hint again");
    // Counts bubbles whatever their text, so it also catches a hint whose wording no longer
    // matches the constants above.
    Expect(FindObjectsOfType<HelpBubble>().empty(), "no hint at all");
}

}

VESSEN_SCENARIO(Lessons, .Name = "lessons", .StartScene = MainScene, .FromTheBeginning = true,
                .Prepare = BeginAsTheOpeningLeavesIt) {
    co_await WaitForRoom();
    // Checked before anything else: that the bag and the lengths arrive with their lessons means
    // something only if both were off at the start.
    Expect(!Inventory::Instance().IsEnabled() &&
               !RealPlayer::Instance()->Rig->GetComponent<CloneLengthControl>()->IsEnabled(),
           "the seed bag and the lengths to be off, as the opening leaves them");
    co_await EnterRoom(player);
    co_await SeedBagAndPlanting(player);
    co_await PullingOut(player);
    co_await Harvesting(player);
    co_await CloneLengths(player);
    co_await NothingReturns(player);
}

}
