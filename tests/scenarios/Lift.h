#pragma once

#include "script/Player.h"

namespace vessen::inline script {

/// In the room's middle: clones of one measure that do nothing until the room holds its 25, and the 26th refused with
/// the limit's message, which unlocks its achievement.
Routine FillTheRoom(Player& player);

}
