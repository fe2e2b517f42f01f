#pragma once

#include "game/bonding/BonderToothpick.h"
#include "game/bonding/TransmutationStation.h"
#include "script/Player.h"

namespace vessen::inline script {

/// Pushes the fruit that the hand holds onto an end of the toothpick, from beyond that end.
Routine Skewer(Hand& hand, Ref<BonderToothpick> toothpick, BonderToothpick::End end);
/// Carries the whole body that the hand holds over the open pot, and lets go of it.
Routine DropInto(Hand& hand, Ref<TransmutationStation> cooker);

}
