#pragma once

#include "script/Player.h"

namespace vessen::inline script {

/// With a fruit in each hand before the stand of toothpicks at that path: both on the one that waits there, the pair
/// moved on beyond the right end of the next and the left hand's fruit put there; then the left hand lets go, takes the
/// third fruit from where `third` says, puts it on that one's left end and lets go. The right hand holds the row.
Routine BondARowOfThree(Player& player, std::string toothpicks, std::function<Spot()> third);

}
