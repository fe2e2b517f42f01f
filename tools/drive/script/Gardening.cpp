/*
 * Plays the garden's chores with one hand: taking seeds from the flower and stowing them,
 * planting, pulling plants out, and harvesting by plucking or cutting. Each chore moves the hand,
 * waits for the game to react, and checks the outcome by what became of the seed, plant or fruit.
 * The flower is shared state: taking a seed and stowing both begin by opening it, so it has to be
 * closed or closing by then.
 */
#include "script/Gardening.h"

#include "core/player/RealPlayer.h"
#include "game/bonding/Knife.h"
#include "game/plants/Inventory.h"
#include "game/plants/Seed.h"

namespace vessen::inline script {
namespace {

constexpr float BesideTendril = 0.09f;  // m

// IsOpen alone is not enough: the holder's animation must have ended too, so that nothing is
// reached for while it still moves.
Routine WaitForFlower(bool open) {
    co_await WaitUntil(
        [=] { return Inventory::Instance().IsOpen() == open && !Inventory::Instance().SeedHolder->IsPlaying(); },
        "the seed flower to come to rest");
}

}

Hand& MainHand(Player& player) {
    return RealPlayer::Instance()->Rig->Input->IsLeftHanded() ? player.Left : player.Right;
}

Routine OpenSeedFlower(Player& player) {
    // The same button opens and closes the flower, so a press before it has closed would not count
    // as opening it.
    co_await WaitForFlower(false);
    co_await MainHand(player).Press(Button::Secondary);
    co_await WaitForFlower(true);
}

Routine TakeSeed(Player& player, ResourceFlavor kind) {
    co_await OpenSeedFlower(player);
    const Ref<Seed> seed = Inventory::Instance().FloatingSeed(kind);
    Expect(static_cast<bool>(seed), fmt::format("the flower to offer a [{}]", EnumName(kind)));
    co_await MainHand(player).Grab(seed);
    Expect(seed && MainHand(player).Held() == seed->GetComponent<KVRInteractable>(), "the hand to hold that seed");
}

Routine Stow(Player& player) {
    Hand& hand = MainHand(player);
    // Kept from before the release, when the hand can still name it. The reference turns false
    // once the object is gone, which is how the check below knows that the flower took it.
    const Ref<KVRInteractable> held = hand.Held();
    co_await OpenSeedFlower(player);
    co_await hand.Carry(Inventory::Instance().GetTransform().Position());
    co_await WaitSteps(2);
    Expect(Inventory::Instance().ReturnToInventoryIndicator->IsActiveSelf(), "the flower to light up");
    co_await hand.Release();
    Expect(!held, "the flower to take what was held");
    co_await hand.Press(Button::Secondary);
    co_await WaitForFlower(false);
}

Routine Plant(Hand& hand, Ref<PlanterSpot> spot) {
    co_await hand.Carry(Spot(spot) + Axis::Up * 0.35f);
    co_await Wait(0.1f);
    // Checked while the seed is still held, so that a bad aim fails here and not later as a plant
    // that never grows.
    Expect(static_cast<bool>(spot->GetComponentInChildren<PlanterHighlight>()), "the spot to light up below the seed");
    co_await hand.Release();
    co_await hand.Rest();
    const auto grown = [=] {
        const Ref<RemovablePlant> plant = PlantOn<RemovablePlant>(spot);
        return plant && plant->IsEnabled();
    };
    co_await WaitUntil(grown, "a plant to grow in");
}

Routine PullOut(Hand& hand, Ref<RemovablePlant> plant) {
    co_await hand.Grab(plant->RemovalGrabSpot);
    // Squeezing destroys the plant and leaves its seed in the hand, so the plant must not be used
    // from here on.
    Expect(!plant && hand.Held()->GetComponent<Seed>(), "the plant to turn into its seed");
    co_await hand.Reach(hand.Position() + Axis::Up * 0.3f);
}

Routine Pluck(Hand& hand, Ref<PluckPlant> plant) {
    co_await hand.Reach(plant->FruitPosition);
    co_await WaitUntil([=] { return plant->IsRipe(); }, "the fruit to ripen");
    const Ref<KVRInteractableItem> fruit = plant->Fruit();
    // No travel time, as the hand has been waiting at the fruit's position since before it was
    // ripe.
    co_await hand.Grab(fruit, 0.0f);
    Expect(hand.Held() == fruit, "the fruit to come off");
}

Routine PoiseKnife(Hand& hand, Ref<CutPlant> plant) {
    const Transform& place = plant->GetTransform();
    const Vector3 beside = plant->GetComponent<Collider>()->WorldBounds().Center + place.Right() * BesideTendril;
    // Where the hand must be for the blade to be beside the tendril once turned as the plant is.
    // With an unturned plant and a blade 0.1 m ahead of the knife's origin, that is 0.1 m behind
    // the point.
    const Vector3 hilt =
        beside - place.Rotation() * hand.Held()->GetComponentInChildren<KnifeBlade>()->GetTransform().LocalPosition();
    // Turns while still 0.2 m back, then goes straight in, so that the turning blade does not cut
    // the tendril early.
    co_await Together(hand.Reach(hilt - place.Forward() * 0.2f), hand.Turn(place.Rotation(), 0.4f));
    co_await hand.Reach(hilt);
}

Routine Cut(Hand& hand, Ref<CutPlant> plant) {
    co_await PoiseKnife(hand, plant);
    co_await WaitUntil([=] { return plant->IsRipe(); }, "the fruit to ripen");
    const Ref<KVRInteractableItem> fruit = plant->Fruit();
    // Twice the poised distance: from 9 cm on one side of the tendril to 9 cm on the other.
    co_await hand.Reach(hand.Position() - plant->GetTransform().Right() * (2.0f * BesideTendril), 0.2f);
    Expect(plant->Fruit() != fruit, "the fruit to be cut off");
}

}
