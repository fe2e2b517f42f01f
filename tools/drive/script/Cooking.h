#pragma once

#include "game/bonding/BonderToothpick.h"
#include "game/bonding/TransmutationStation.h"
#include "script/Player.h"

namespace vessen::inline script {

/// Pushes the fruit that the hand holds onto an end of the toothpick, from beyond that end.
Routine Skewer(Hand& hand, Ref<BonderToothpick> toothpick, BonderToothpick::End end);
/// Carries the whole body that the hand holds over the open pot, and lets go of it.
Routine DropInto(Hand& hand, Ref<TransmutationStation> cooker);

/// How a cooker throws out what it cooked: from the spout, at this velocity in m/s.
struct CookerThrow {
    Ref<Transform> Spout;
    Vector3 Velocity;
};
/// With a machine feeding the cooker: waits for something of that kind to leave the spout, and so many seconds after,
/// records a clone whose left hand catches the next one 0.1 s out of the spout, as its loop repeats, and lobs it at
/// the target.
Routine CatchAndLob(Player& player, CookerThrow from, ResourceFlavor kind, double untilRecording, Spot target);

}
