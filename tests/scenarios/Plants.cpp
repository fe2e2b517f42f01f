/*
 * Plays through gardening in one long scenario and lends its cutting and plucking routines to
 * others. The scenario's steps share one scene, so each relies on what the ones before left: seeds
 * in the wallet, plants on their spots, the knife in the right hand. Timing is counted in fixed
 * steps or growth frames where a single step decides between ripe and unripe. A fruit's identity,
 * taken before an act and compared after it, tells whether the plant has given it up.
 */
#include "scenarios/Plants.h"

#include "core/clock/LoopingManager.h"
#include "game/bonding/Knife.h"
#include "game/plants/Inventory.h"
#include "game/plants/Seed.h"
#include "kappel/controls/KVRLever.h"
#include "kappel/hands/KVRPlayer.h"
#include "script/Cloning.h"
#include "script/Harvesting.h"
#include "script/Scenario.h"

namespace vessen::inline script {
namespace {

using enum ResourceFlavor;

// The wait tests for equality, so call this while the growth is still below the step; a plant
// already past it would be missed.
Routine GrabAtGrowthStep(Hand& hand, Ref<PluckPlant> plant, int step) {
    co_await WaitUntil([=] { return plant->GrowthFrames() == step; }, "the fruit to grow");
    co_await hand.Squeeze();
}

/// Flicks the poised blade into the tendril in the step of that number, and draws it back.
Routine StrikeInStep(Hand& hand, Ref<CutPlant> plant, int64_t step) {
    // The stroke starts from wherever the hand is, so the knife must be poised beside the tendril
    // before the call.
    const Vector3 poised = hand.Position();
    // Stops one step short, and the single step after the blade is placed makes up the rest. At
    // count 500 with step 510 this waits 9 steps, to 509, and the blade is in the tendril for step
    // 510. The step must therefore lie ahead of the current count.
    co_await WaitSteps(static_cast<int>(step - 1 - Time::FixedStepCount()));
    hand.Place(poised - plant->GetTransform().Right() * 0.06f);
    co_await WaitSteps(1);
    const Ref<Collider> blade = hand.Held()->GetComponentInChildren<KnifeBlade>()->GetComponent<Collider>();
    // Without this, a stroke that missed would look the same as one that met an unripe fruit, and
    // the check at 144 steps would pass for the wrong reason.
    Expect(blade->WorldBounds().Intersects(plant->GetComponent<Collider>()->WorldBounds()),
           "the blade to be in the tendril");
    co_await hand.Reach(poised);
}

// Rounded to a whole number, so that the checks can compare seeds exactly.
int Wallet(ResourceFlavor kind) {
    return Inventory::Instance().Seeds.GetRounded(kind);
}

Routine StowPack(Player& player) {
    co_await player.LookAt(Find("SeedPack"));
    player.Shot("seed-pack");
    co_await player.Right.Grab(Find("SeedPack"));
    co_await player.Right.Reach(player.Right.Position() + Axis::Up * 0.3f);
    co_await player.WalkTo(Vector3());
    co_await player.LookAt(Find("Middle"));
    co_await player.Right.Rest();
    co_await Stow(player);
    ExpectEqual(Wallet(CutPlantSeed), 3, "the pack's seeds in the wallet");
}

// The second reach undoes the 0.5 of height that the first one gained and goes 0.6 to the side, so
// it is the distance sideways that closes the flower. The seed floating in it has to go too.
Routine FlowerClosesBehindTheHand(Player& player) {
    co_await player.Right.Rest();
    co_await OpenSeedFlower(player);
    co_await player.LookAt(Find("Gardening/Inventory"));
    player.Shot("seed-flower");
    co_await player.Right.Reach(player.Right.Position() + Axis::Up * 0.5f);
    co_await Wait(0.5f);
    Expect(Inventory::Instance().IsOpen(), "the flower to stay open below a raised hand");
    co_await player.Right.Reach(player.Right.Position() + Vector3(-0.6f, -0.5f, 0.0f));
    co_await Wait(0.5f);
    Expect(!Inventory::Instance().IsOpen() && !Inventory::Instance().FloatingSeed(CutPlantSeed), "it to close");
    co_await player.Right.Rest();
}

/// The scene's own plant is pulled out and planted anew on another spot.
Routine Transplant(Player& player) {
    co_await PullOut(player.Right, PlantOn<PluckPlant>(Find<PlanterSpot>("Left")));
    co_await player.WalkTo(Vector3());
    co_await player.Right.Rest();
    co_await Stow(player);
    co_await player.Right.Rest();
    co_await TakeSeed(player, PluckPlantSeed);
    // Stowing the pulled-out plant's seed adds one and taking a seed removes one, which brings the
    // wallet back to the 2 it began with.
    ExpectEqual(Wallet(PluckPlantSeed), 2, "the starting seeds, after one went in and one came out");
    co_await Plant(player.Right, Find<PlanterSpot>("Middle"));
}

// Needs the knife still in the right hand, as the cutting before it leaves it.
Routine LeverCallsTheKnifeBack(Player& player) {
    const Ref<KnifeSpawner> rack = Find<KnifeSpawner>("KnifeRack");
    co_await player.WalkTo(Vector3(0.5f, 0.0f, 0.0f));
    co_await player.Left.Pull(rack->Lever);
    // Checked before the hand is released, since an empty hand after that would say nothing about
    // the lever.
    Expect(!player.Right.Held(), "the lever to take the knife from the hand");
    co_await player.Right.Release();
    co_await Wait(0.5f);
    ExpectNear(rack->Knife->GetTransform().Position(), rack->Loc_SpawnLocation->Position(), 0.02f, "the knife's place");
    co_await player.LookAt(rack->Knife);
    player.Shot("knife-rack");
}

Routine PickAndDrop(Hand& hand, Ref<PluckPlant> plant) {
    co_await Pluck(hand, plant);
    co_await hand.Carry(Spot(plant) + Vector3(0.0f, 0.5f, -0.6f));
    co_await hand.Release();
}

// The recording holds one pick and one drop, and the clone then has to repeat it ten times without
// a miss. Waiting for the clone's loop frame first lines the count of steps up with its loop.
Routine ClonePicksEveryLoop(Player& player, Ref<PluckPlant> plant) {
    constexpr int Loops = 10;
    co_await Record(player, PickAndDrop(player.Right, plant));
    co_await player.WalkTo(Vector3(-0.7f, 0.0f, -0.3f));
    co_await WaitForLoopFrame(NewestClone());
    for (int loop = 0; loop < Loops; ++loop) {
        const Ref<KVRInteractableItem> fruit = plant->Fruit();
        co_await WaitSteps(2 * LoopingManager::FramesPerMeasure());
        // Two separate things: the plant bears another fruit, so the old one was picked, and the
        // old reference has turned empty, so the dropped fruit is gone and does not pile up.
        Expect(plant->Fruit() != fruit && !fruit, "the clone to pick a fruit, and the floor to take it");
    }
    co_await player.LookAt(plant->FruitPosition);
    co_await Wait(0.4f);
    player.Shot("clone-picks");
}

/// The plant is not there while the tug is recorded, or that would pull it out.
Routine CloneCannotPullOut(Player& player, Ref<PlanterSpot> spot) {
    // Read before the plant is pulled out, because the grab spot belongs to the plant.
    const Vector3 bulb = PlantOn<RemovablePlant>(spot)->RemovalGrabSpot->GetTransform().Position();
    co_await PullOut(player.Right, PlantOn<RemovablePlant>(spot));
    // Out of the way, or the clone's closed hand would catch the seed.
    co_await player.Right.Reach(bulb + Vector3(0.3f, 0.6f, -0.5f));
    co_await player.Left.Reach(bulb + Axis::Up * 0.05f);
    co_await StartRecording(player);
    co_await Wait(0.5f);
    co_await player.Left.Squeeze();
    co_await player.Left.Release();
    co_await player.Left.Rest();
    co_await FinishRecording(player);
    co_await Plant(player.Right, spot);

    // Looked up anew: the plant found at the start was pulled out, and this is the one grown from
    // the replanted seed.
    const Ref<RemovablePlant> plant = PlantOn<RemovablePlant>(spot);
    const Ref<KVRHand> cloneHand = NewestClone()->GetComponent<KVRPlayer>()->LeftHand;
    bool tugged = false;
    // Declared after the flag it writes to, so that it is dropped first and the callback cannot
    // outlive the flag.
    const ScopedSubscription onTug = cloneHand->OnBeginInteraction.Subscribe([&] { tugged = true; });
    co_await WaitUntil([&] { return tugged; }, "the clone to tug at the bulb");
    // Waiting for the tug comes first, or the plant would pass simply because the clone had not
    // reached it yet.
    Expect(plant && !cloneHand->IsInteracting(), "the plant to stay");
}

// The pack gave 3 seeds. One is planted on the right, which leaves 2, and the one taken here
// leaves 1. The restart puts the held seed back, hence 2 again at the end.
Routine PlantingsSurviveARestart(Player& player) {
    co_await player.Right.Rest();
    co_await TakeSeed(player, CutPlantSeed);
    ExpectEqual(Wallet(CutPlantSeed), 1, "the wallet, with one seed planted and one in hand");
    co_await player.Restart();
    co_await Wait(0.5f);
    Expect(!Find<PlanterSpot>("Left")->CurrentPlant, "the scene's plant to stay pulled out");
    Expect(PlantOn<PluckPlant>(Find<PlanterSpot>("Middle"))->Fruit() &&
               PlantOn<CutPlant>(Find<PlanterSpot>("Right"))->Fruit(),
           "both plantings to stand and bear");
    ExpectEqual(Wallet(CutPlantSeed), 2, "the wallet, with the held seed back in it");
}

}

Routine PluckAtTheFirstRipeStep(Hand& hand, Ref<PluckPlant> plant) {
    co_await Pluck(hand, plant);
    // Turned with the plant, so the offset holds whichever way the plant faces.
    co_await hand.Carry(Spot(plant) + plant->GetTransform().TransformVector({0.0f, 0.5f, -0.5f}));
    co_await Wait(0.1f);
    co_await hand.Release();
    co_await hand.Reach(plant->FruitPosition);

    // The first pluck only starts a new growth from a known point. This is the fruit of that
    // growth, and both grabs below are judged by it.
    const Ref<KVRInteractableItem> fruit = plant->Fruit();
    co_await GrabAtGrowthStep(hand, plant, 172);
    // The failed grab sets the growth back to 1 with the same fruit, so the second try sees a full
    // growth again and not just one step more.
    Expect(!hand.Held() && plant->Fruit() == fruit && plant->GrowthFrames() == 1, "a grab at step 172 to snap back");
    co_await hand.Release();
    co_await GrabAtGrowthStep(hand, plant, 173);
    Expect(hand.Held() == fruit && plant->Fruit() != fruit, "a grab at step 173 to pluck");
}

Routine CutAtTheFirstRipeStep(Hand& hand, Ref<CutPlant> plant) {
    co_await PoiseKnife(hand, plant);
    for (const int steps : {144, 145}) {
        co_await WaitUntil([=] { return plant->IsRipe(); }, "the fruit to ripen");
        // Ten steps ahead leaves the stroke time to wait. With the count at 500 the first cut
        // falls on 510, and the second stroke on 654 in the first round or 655 in the second.
        const int64_t cut = Time::FixedStepCount() + 10;
        co_await StrikeInStep(hand, plant, cut);
        Expect(!plant->IsRipe(), "a ripe fruit to be cut");
        // Taken after the first cut, so this is the new fruit, which must outlast a stroke at 144
        // steps and fall to one at 145.
        const Ref<KVRInteractableItem> next = plant->Fruit();
        // Counted from the first cut and not from the end of that stroke, so the time spent
        // drawing the blade back does not shift it.
        co_await StrikeInStep(hand, plant, cut + steps);
        ExpectEqual(plant->Fruit() != next, steps == 145, fmt::format("whether the knife cuts at step {}", steps));
    }
}

Routine CutWithTheRacksKnife(Player& player, Ref<KnifeSpawner> rack, Ref<CutPlant> plant) {
    co_await player.Right.Grab(rack->Knife, 0.3f);
    co_await player.Right.Reach(player.Right.Position() + Axis::Up * 0.3f, 0.25f);
    co_await CutIntoTheOtherHand(player, plant);
}

Routine CallTheKnifeBack(Player& player, Ref<KnifeSpawner> rack) {
    co_await player.Right.Reach(Spot(rack->Lever) + Axis::Up * 0.4f);
    // The same hand works the lever, so it has to let go of the knife first.
    co_await player.Right.Release();
    co_await player.Right.Pull(rack->Lever, 0.3f);
}

Routine CutIntoTheOtherHand(Player& player, Ref<CutPlant> plant) {
    co_await WaitUntil([=] { return plant->IsRipe(); }, "the fruit to ripen");
    // Kept from before the cut, because afterwards the plant answers with its next fruit.
    const Ref<KVRInteractableItem> fruit = plant->Fruit();
    co_await PoiseKnife(player.Right, plant);
    co_await player.Left.Reach(Spot(fruit) + Axis::Down * 0.12f);
    // Closed before the cut, so that the fruit drops into a hand already waiting 0.12 below it.
    co_await player.Left.Squeeze();
    co_await Cut(player.Right, plant);
    co_await WaitUntil([&] { return player.Left.Held() == fruit; }, "the other hand to catch the fruit", 1.0f);
}

Routine CutAndCatch(Player& player, Ref<CutPlant> plant, Ref<Component> bucket) {
    co_await CutIntoTheOtherHand(player, plant);
    // Taken while the hand still holds it; the reference turns empty once the bucket has consumed
    // the fruit.
    const Ref<KVRInteractable> fruit = player.Left.Held();
    co_await DropInto(player.Left, bucket);
    co_await WaitUntil([=] { return !fruit; }, "the bucket to take it", 1.0f);
}

VESSEN_SCENARIO(Plants, .Name = "plants", .StartScene = "Assets/Dev/Nursery") {
    co_await Wait(0.5f);
    co_await StowPack(player);
    co_await FlowerClosesBehindTheHand(player);
    co_await TakeSeed(player, CutPlantSeed);
    co_await Plant(player.Right, Find<PlanterSpot>("Right"));
    co_await Transplant(player);
    co_await player.WalkTo(Vector3());
    co_await player.LookAt(Spot(Find("Middle")) + Axis::Up * 0.5f);
    co_await Wait(2.5f);
    player.Shot("planted");

    const Ref<PluckPlant> pluckPlant = PlantOn<PluckPlant>(Find<PlanterSpot>("Middle"));
    co_await PluckAtTheFirstRipeStep(player.Right, pluckPlant);
    co_await player.Right.Rest();
    co_await player.Right.Release();

    const Ref<CutPlant> cutPlant = PlantOn<CutPlant>(Find<PlanterSpot>("Right"));
    co_await player.Right.Grab(Find("KnifeRack/Knife"));
    co_await player.Right.Reach(player.Right.Position() + Axis::Up * 0.3f);
    co_await CutAtTheFirstRipeStep(player.Right, cutPlant);
    co_await player.LookAt(cutPlant->FruitPosition);
    co_await Cut(player.Right, cutPlant);
    player.Shot("cut");
    co_await LeverCallsTheKnifeBack(player);

    co_await player.WalkTo(Vector3(0.0f, 0.0f, 0.2f));
    co_await ClonePicksEveryLoop(player, pluckPlant);
    // This pulls out the cut plant and plants it again, so the reference to it above is stale from
    // here on. The seed goes from hand to spot, and the wallet's count stays as it was.
    co_await CloneCannotPullOut(player, Find<PlanterSpot>("Right"));
    co_await PlantingsSurviveARestart(player);
}

}
