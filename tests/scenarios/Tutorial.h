#pragma once

#include "script/Player.h"

namespace vessen::inline script {

/// A new game whose crossing is skipped: it begins on the balcony, with the controls.
void SkipTheCrossing(const std::filesystem::path& dataFolder);
/// From where the opening hands the player control, on the balcony by night: the first call, a teleport to the doors,
/// a door pulled open, into the hub, and the doors shut behind.
Routine ThroughTheBalconyDoors(Player& player);

}
