#pragma once

#include "script/Player.h"

namespace vessen::inline script {

/// Takes a room's key out of its goal's open case, and feeds it to the console.
Routine FeedTheGoalsKey(Player& player, std::string prize);
/// With the knife in the right hand, in the Study: lobs its cut fruit, a fruit every 3.6 s, into the goal at that path
/// until the goal's case opens. There is one knife, and the goals stand across the room from the plant, so no clone is
/// asked to.
Routine EarnTheStudysGoal(Player& player, std::string goal);

}
