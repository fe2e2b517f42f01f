#pragma once

#include "script/Player.h"

namespace vessen::inline script {

inline constexpr std::string_view LaunchRoom = "Platform_Act3_Launch";

/// In the launch room: round the well to the clock, each dial turned onto its mark, the chart waited out, and back to
/// the room's middle.
Routine ChartTheStars(Player& player);
/// Reaches for the lever's knob and closes the hand on it; whether it was taken is the caller's to judge.
Routine TryTheLaunchLever(Player& player);
/// Once the chart has ended: takes the lever and pulls it all the way, which sets the launch going.
Routine PullTheLaunchLever(Player& player);
/// Once the outro has loaded: a look at it, his log read, and the main menu that follows it.
Routine WatchTheOutro(Player& player);
/// In the outro, as the seed goes: waits for his log, which holds the timeline, and reads each line on with the
/// main hand's first button.
Routine ReadTheKeepersLog(Player& player);

}
