#pragma once

#include "game/bonding/Knife.h"
#include "script/Gardening.h"

namespace vessen::inline script {

/// At 72 Hz: a grab at growth step 172 snaps back, and one at 173 plucks. The fruit is left in the hand.
Routine PluckAtTheFirstRipeStep(Hand& hand, Ref<PluckPlant> plant);
/// At 72 Hz, with the knife in the hand: a stroke 144 steps after a cut does nothing, and one after 145 cuts.
Routine CutAtTheFirstRipeStep(Hand& hand, Ref<CutPlant> plant);
/// With the knife in the right hand: waits for the fruit to ripen, cuts it and catches it in the left.
Routine CutIntoTheOtherHand(Player& player, Ref<CutPlant> plant);
/// The knife off the rack into the right hand, up clear of its block, and the plant's fruit cut into the left.
Routine CutWithTheRacksKnife(Player& player, Ref<KnifeSpawner> rack, Ref<CutPlant> plant);
/// The knife in the right hand let go over its rack, and called back with the rack's lever.
Routine CallTheKnifeBack(Player& player, Ref<KnifeSpawner> rack);
/// The same, and drops it into the bucket.
Routine CutAndCatch(Player& player, Ref<CutPlant> plant, Ref<Component> bucket);

}
