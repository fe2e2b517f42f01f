#pragma once

#include "script/Player.h"

namespace vessen::inline script {

/// From anywhere in the hub, with the nursery's puzzles waiting: the pedestal's mirrored clone opens the gate, the
/// gloves are taken, and two clones and the player hold the three flood gates until the water has run through.
Routine SolveTheNursery(Player& player);

}
