#pragma once

#include "script/Player.h"

namespace vessen::inline script {

/// In a room laid out as the Still Room: a clone of four measures skewers a float fruit and holds the bare end up to
/// the sling, one slings the drop onto it, one pushes a second skewered float fruit onto the drop, and one pulls the
/// cooker's lever once the molecule is in the pot: a medicine C every loop.
Routine BuildTheStillRoomsMachine(Player& player);

}
