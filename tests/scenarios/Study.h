#pragma once

#include "script/Player.h"

namespace vessen::inline script {

/// Takes a room's key out of its goal's open case, and feeds it to the console.
Routine FeedTheGoalsKey(Player& player, std::string prize);
/// A step from it, on the side of the room's middle.
Vector3 StepFrom(Vector3 target);
/// Takes the key from where the room handed it out, feeds it to the console and waits for the spot that it reveals.
/// Without a way there, the player steps up to it from the room's middle. A way back leads by those places before the
/// player makes for the lift.
Routine TakeTheKeyToTheConsole(Player& player, const std::string& path, std::vector<Vector3> way = {},
                               std::vector<Vector3> back = {});
/// With the knife in the right hand, in the Study: lobs its cut fruit, a fruit every 3.6 s, into the goal at that path
/// until the goal's case opens. There is one knife, and the goals stand across the room from the plant, so no clone is
/// asked to.
Routine EarnTheStudysGoal(Player& player, std::string goal);
/// With the knife in the right hand: cuts the Study's fruit, catches each in the other hand and drops it into the
/// collector, and pumps them all into the stockpile.
Routine BankCutFruit(Player& player, int fruit);

}
