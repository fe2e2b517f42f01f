#pragma once

#include "script/Player.h"

namespace vessen::inline script {

inline constexpr std::string_view LilyPond = "Platform_Act2_SinkingFeeling";

/// Rides to the Lily Pond, unless the player is there, and stands in its middle.
Routine GoToLilyPond(Player& player);
/// In the Lily Pond: a clone of two measures takes a float fruit from the bed's middle plant and drops it into the
/// goal's bucket, one every 4 s, which in time opens the goal's case.
Routine FeedThePondsGoal(Player& player);
/// In the Lily Pond: a clone on the west bank tosses both float fruit towards the west pad, one there catches each and
/// tosses it to the east pad, and one there tosses it into the collector, two every four measures.
Routine BuildThePondMachine(Player& player);

}
