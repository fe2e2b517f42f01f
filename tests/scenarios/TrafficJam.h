#pragma once

#include "script/Player.h"

namespace vessen::inline script {

inline constexpr std::string_view Narrows = "Platform_Act1_TrafficJam";

/// Three clones of two measures, each reaching through the gap for the fruit of one plant, each a third of a loop
/// after the one before, so that no two are in the gap at once.
Routine BuildTheNarrowsMachine(Player& player);
/// One clone of two measures that reaches through the gap for the fruit of one plant and lobs it into the goal across
/// the room, until the goal's case opens.
Routine EarnTheNarrowsGoal(Player& player);

}
