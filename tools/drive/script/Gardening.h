#pragma once

#include "game/economy/ResourceFlavor.h"
#include "game/plants/CutPlant.h"
#include "game/plants/PluckPlant.h"
#include "script/Player.h"

namespace vessen::inline script {

/// The hand that opens the seed flower.
Hand& MainHand(Player& player);
/// Opens the flower ahead of the main hand, wherever that is, and waits until it has unfolded.
Routine OpenSeedFlower(Player& player);
/// Opens the flower and takes a seed from it into the main hand.
Routine TakeSeed(Player& player, ResourceFlavor kind);
/// Puts the seed or pack that the main hand holds into the wallet, and closes the flower again.
Routine Stow(Player& player);
/// Drops the seed that the hand holds onto an empty spot, and waits until the plant has grown in.
Routine Plant(Hand& hand, Ref<PlanterSpot> spot);
/// Leaves the plant's seed in the hand.
Routine PullOut(Hand& hand, Ref<RemovablePlant> plant);

/// Reaches for the fruit and takes it as soon as it is ripe.
Routine Pluck(Hand& hand, Ref<PluckPlant> plant);
/// With the knife in the hand: brings its blade beside the tendril, pointing as the plant does.
Routine PoiseKnife(Hand& hand, Ref<CutPlant> plant);
/// Poises the knife, and sweeps it through the tendril as soon as the fruit is ripe. The fruit is then falling.
Routine Cut(Hand& hand, Ref<CutPlant> plant);

template <class T>
Ref<T> PlantOn(Ref<PlanterSpot> spot) {
    return spot->CurrentPlant ? spot->CurrentPlant->GetComponent<T>() : nullptr;
}

}
