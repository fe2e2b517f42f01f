#pragma once

#include "game/economy/ResourceFlavor.h"
#include "script/Player.h"

namespace vessen::inline script {

// For a room whose cooker throws what it makes to a collector 1.95 m behind it, as the Kitchen's, the Still Room's and
// the Dispensary's do, and whose goal "Room/Goals/Goal" asks for what it makes.

/// Beside the cooker, on the side away from its lever, by way of a place from which the walk there is clear.
Routine ToTheCooker(Player& player, Vector3 shortOf);
/// Back to the room's middle the same way, from wherever the pump and the catch led the body.
Routine FromTheCooker(Player& player, Vector3 shortOf);
/// From beside the cooker, with a machine of four measures at work: a clone of four measures catches each of the kind
/// that the cooker throws out in its loop and lobs it into the goal, until the goal's case opens; then the clone is
/// deleted, so that the collector takes them again.
Routine FeedTheGoalFromTheCooker(Player& player, ResourceFlavor kind);

}
