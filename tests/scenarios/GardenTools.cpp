/*
 * Works through the Garden's tools in one run, from the balcony toll and the pump to the knife,
 * the hose and the rented harvester. The steps share the collector and the stockpile, and each one
 * counts on what the last has left there, so they can't be reordered without new numbers. Plucked
 * fruit goes from 0 to 15, to 5 after the balcony and to 1 after two charges for the harvester.
 * Cut fruit starts as three in the collector, of which the hose banks two and the harvester the
 * last.
 */
#include "scenarios/Garden.h"

#include "core/hud/HelpBubble.h"
#include "engine/ui/TextBlock.h"
#include "game/economy/AutoHarvester.h"
#include "game/economy/TollBooth.h"
#include "kappel/controls/KVRLever.h"
#include "scenarios/Plants.h"
#include "script/Harvesting.h"
#include "script/Rooms.h"
#include "script/Scenario.h"

namespace vessen::inline script {
namespace {

using enum ResourceFlavor;

Ref<FruitCollector> Collector() {
    return Find<FruitCollector>("Room");
}

Routine Admire(Player& player, Spot target, std::string_view shot) {
    co_await player.LookAt(target);
    player.Shot(shot);
}

// Banks exactly fifteen fruit, enough for the balcony's price of ten with five left over for the
// harvester's toll.
Routine EarnFifteen(Player& player) {
    co_await SowAt(player, "Room/Bed/Right");
    for (int fruit = 0; fruit < 15; ++fruit)
        co_await PluckInto(player.Right, PlantOn<PluckPlant>(Find<PlanterSpot>("Room/Bed/Right")), Collector());
    // The counts below need the last fruit to have been taken in before the pump moves.
    co_await Wait(0.5f);

    const Ref<PumpNozzle> pump = Find<PumpNozzle>("Room");
    co_await Pump(player.Right, pump, 30.0f);
    ExpectEqual(Banked(PluckPlantFruit), 2, "what a stroke of 30 degrees banks");
    ExpectEqual(Collector()->Resources[PluckPlantFruit], 13.0f, "what it leaves");
    co_await Admire(player, Spot(Collector()) + Axis::Up, "pumped");
    // A full stroke banks up to four fruit: 2 + 4 = 6, then 10, then 14. The last stroke finds a
    // single fruit and stops at 15.
    for (const int banked : {6, 10, 14, 15}) {
        co_await Pump(player.Right, pump);
        ExpectEqual(Banked(PluckPlantFruit), banked, "the stockpile after a full stroke");
    }
    co_await player.WalkTo(Vector3());
    co_await player.Right.Rest();
}

// Called after the purchase and again after a restart, so it finds the booth anew and checks the
// saved state as well as what is shown.
void ExpectBalconyBought() {
    const Ref<TollBooth> booth = Find<TollBooth>("BalconyToll");
    Expect(booth->IsActive() && booth->TollDescriptor->IsPurchased(), "the one-time toll to be bought");
    Expect(!booth->Lever->GetGameObject().IsActiveSelf() && booth->Text->Text().empty(),
           "its lever and price to be gone");
}

// Leaves three cut fruit in the collector, the number that the wrong fruit, the hose and the
// harvester are checked against.
Routine WorkTheKnife(Player& player) {
    co_await player.Right.Grab(Find("Room/KnifeRack/Knife"));
    co_await player.Right.Reach(player.Right.Position() + Axis::Up * 0.3f);
    // The three fruit counted later are those of the loop below, so this first cut must add none
    // to the collector.
    co_await CutAtTheFirstRipeStep(player.Right, PlantOn<CutPlant>(Find<PlanterSpot>("Room/Bed/Middle")));
    for (int fruit = 0; fruit < 3; ++fruit)
        co_await CutAndCatch(player, PlantOn<CutPlant>(Find<PlanterSpot>("Room/Bed/Middle")), Collector());
    co_await player.WalkTo(Vector3());
    co_await player.Right.Release();
    co_await player.Left.Rest();
}

// Relies on the collector already holding cut fruit, which makes a plucked one the wrong kind.
Routine WrongKindIsTossedOut(Player& player) {
    co_await SowAt(player, "Room/Bed/Right");
    co_await Pluck(player.Right, PlantOn<PluckPlant>(Find<PlanterSpot>("Room/Bed/Right")));
    // Taken while the hand still holds the fruit, as there is no way to ask the hand for it once
    // it has been dropped.
    const Ref<Transform> fruit = player.Right.Held()->GetTransform();
    co_await DropInto(player.Right, Collector());
    co_await player.Right.Rest();
    co_await WaitUntil([=] { return fruit->Position().y < 0.5f; }, "the wrong fruit to fall outside", 3.0f);
    // Comparing the whole text also catches a plucked fruit listed beside the three cut ones,
    // which a look at one flavor would miss.
    ExpectEqual(Collector()->Resources.GetRichTextString(), ResourceAmount(3, CutPlantFruit).ToRichTextString(),
                "the count");
}

// Pumps with the nozzle docked at the hose port, which banks two of the three cut fruit, then
// pulls it off again. That frees the port for the harvester.
Routine PumpThroughTheHose(Player& player) {
    const Ref<PumpNozzle> nozzle = Find<PumpNozzle>("Room");
    // Read before the first grab, since the last check compares the place the nozzle returns to
    // with this one.
    const Vector3 home = nozzle->GetTransform().Position();
    const Spot barrel = Spot(nozzle) + Axis::Up * 0.12f;
    co_await player.Right.Grab(barrel);
    co_await DockOn(player.Right, Find<HarvesterPort>("Room/Collector/HosePort"));
    co_await Pump(player.Right, nozzle, 30.0f);
    ExpectEqual(Banked(CutPlantFruit), 2, "what the hose nozzle banks");
    co_await player.WalkTo(Vector3());
    co_await Admire(player, Spot(Collector()) + Axis::Up, "hose");

    co_await player.Right.Grab(barrel);
    Expect(!nozzle->HandlePhysics->GetGameObject().IsActiveSelf(), "the handle to lock");
    co_await player.Right.Rest();
    // Let go beside the player and not at a port, so the nozzle has to find its own way home
    // within the second that follows.
    co_await player.Right.Release();
    co_await Wait(1.0f);
    ExpectNear(nozzle->GetTransform().Position(), home, 0.001f, "the place of the nozzle that was let go");
}

// Moves the harvester while its toll is running. The hose port must be free, so the nozzle has to
// be off it by now.
Routine MoveTheHarvester(Player& player) {
    co_await player.Left.Grab(Spot(FindObjectOfType<AutoHarvester>()) + Axis::Up * 0.15f);
    Expect(!Collector()->AutoHarvestEnabled(), "harvesting to stop in the hand");
    co_await player.Left.Reach(player.Left.Position() + Axis::Up * 0.45f);
    co_await DockOn(player.Left, Find<HarvesterPort>("Room/Collector/HosePort"));
    Expect(Collector()->AutoHarvestEnabled(), "harvesting to go on from the other port");
    co_await player.WalkTo(Vector3());
    co_await Admire(player, Spot(Collector()) + Axis::Up, "harvester");
}

// Watches the toll from before the lever is pulled until a second after it has run out. It must
// run beside the routine that pulls the lever.
Routine ChargedTwiceAndSwungOff(Ref<TollBooth> booth) {
    std::vector<int> balances{Banked(PluckPlantFruit)};
    // Notes the stockpile each time the wait polls it, but adds a count only when it has changed.
    // Two charges of two fruit thus read "5 3 1", and a single charge of four would read "5 1".
    const auto ended = [&] {
        if (balances.back() != Banked(PluckPlantFruit))
            balances.push_back(Banked(PluckPlantFruit));
        return !booth->IsActive();
    };
    co_await WaitUntil([=] { return booth->IsActive(); }, "the toll to start");
    co_await WaitUntil(ended, "the toll to run out", 12.1f);
    ExpectEqual(fmt::to_string(fmt::join(balances, " ")), "5 3 1", "the stockpile's counts");
    // One fruit can't pay the price of two, so the toll must not start again by itself.
    co_await Wait(1.0f);
    Expect(!booth->IsActive() && booth->Lever->CurrentLeverPosition == KVRLever::LeverPosition::Off,
           "the lever to stay off");
    Expect(!FindObjectOfType<AutoHarvester>(), "the harvester to be gone");
}

Routine HireTheHarvester(Player& player) {
    co_await player.Right.Pull(Find<TollBooth>("Room")->Lever);
    // Two fruit came through the hose. The third is the one left in the collector, so its arrival
    // shows that the harvester works.
    ExpectEqual(Banked(CutPlantFruit), 3, "the stockpile, with what the harvester found");
    co_await MoveTheHarvester(player);
}

}

Routine PullBalconyToll(Player& player) {
    const Ref<TollBooth> booth = Find<TollBooth>("BalconyToll");
    // A first hop to a fixed point lets the second start from the same place, whether the player
    // was in the room or in the hub.
    co_await player.Teleport(Vector3(0.0f, 0.0f, 3.6f));
    co_await player.Teleport(booth->GetTransform().TransformPoint({0.0f, 0.0f, -1.0f}));
    co_await player.Face(booth->Face);
    player.Shot("toll");
    // The player walks back here after the pull, so both pictures are taken from the same place.
    const Vector3 place = player.Feet();
    co_await player.Right.Pull(booth->Lever);
    co_await player.WalkTo(place);
    co_await player.Right.Rest();
    co_await Wait(0.6f);
    co_await Admire(player, booth->Face, "toll-pulled");
}

VESSEN_SCENARIO(GardenTools, .Name = "garden-tools", .StartScene = MainScene, .Prepare = BeginWithRoomsOpen) {
    co_await WaitForRoom();
    // Nothing has been banked yet, so this pull has to be refused with a hint.
    co_await PullBalconyToll(player);
    Expect(!Find<TollBooth>("BalconyToll")->IsActive() && FindObjectOfType<HelpBubble>(), "a hint in place of a sale");
    co_await EnterRoom(player);
    co_await EarnFifteen(player);
    co_await PullBalconyToll(player);
    ExpectBalconyBought();
    ExpectEqual(Banked(PluckPlantFruit), 5, "what is left");

    co_await Ride(player, Study);
    co_await EnterRoom(player);
    co_await WorkTheKnife(player);
    co_await WrongKindIsTossedOut(player);
    co_await PumpThroughTheHose(player);
    // The charges fall while the harvester is being moved. Run one after the other, the watcher
    // would start too late to see the stockpile at 5.
    co_await Together(HireTheHarvester(player), ChargedTwiceAndSwungOff(Find<TollBooth>("Room")));
    co_await Admire(player, Find<TollBooth>("Room")->Face, "toll-off");

    co_await player.Restart();
    co_await WaitForRoom();
    ExpectBalconyBought();
    ExpectEqual(Banked(PluckPlantFruit), 1, "the stockpile after a restart");
}

}
