#pragma once

#include "script/Player.h"

namespace vessen::inline script {

inline constexpr std::string_view Sanctuary = "Platform_Act2_Sanctuary";

/// In the Sanctuary, from its entrance: two clones shoot drops from the slingshots into the bucket and a third tosses
/// a burr with each hand, two fruit a second between them. It ends back from the bucket, the hands at rest.
Routine BuildTheSanctuaryMachine(Player& player);
/// A clone of two measures plucks a burr from the plant nearer the goal and tosses it into the goal's bucket, one every
/// 4 s, which in time opens the goal's case: "Goal", the Belfry's key, on the west side, or "SecondGoal" on the east.
/// Each is thrown to be in the bucket so many seconds after it leaves the hand.
Routine FeedTheSanctuaryGoal(Player& player, std::string_view goal = "Goal", float flight = 0.8f);

}
