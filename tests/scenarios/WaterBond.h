#pragma once

#include "core/assistants/Assistant.h"
#include "script/Player.h"

namespace vessen::inline script {

/// In a room laid out as the Still Room: a clone of four measures skewers a float fruit and holds the bare end up to
/// the sling, one slings the drop onto it, one pushes a second skewered float fruit onto the drop, and one pulls the
/// cooker's lever once the molecule is in the pot: a medicine C every loop.
Routine BuildTheStillRoomsMachine(Player& player);
/// Records the clone that pulls the lever, given the west builder and the frame of its loop at which it lets go of the
/// molecule over the pot.
using RecordTheCook = std::function<Routine(Player& player, Ref<Assistant> west, int dropping)>;
/// The same, with another cook.
Routine BuildTheStillRoomsMachine(Player& player, RecordTheCook cook);
/// The frame of the clone's loop so many steps after that one, round its end.
int LoopFrameAfter(Ref<Assistant> clone, int frame, int steps);

}
