#pragma once

#include "script/Player.h"

namespace vessen::inline script {

inline constexpr std::string_view LeanTo = "Platform_Act1_Badgertails2";

/// The one clone that the room needs, of four measures: the knife off its block, both plants cut into the other hand
/// and dropped into the collector, and the knife called back to its block by the lever before its loop begins again.
Routine BuildTheLeanTosMachine(Player& player);
/// The same clone lobbing both fruit into the goal across the room, until the goal's case opens.
Routine EarnTheLeanTosGoal(Player& player);

}
