#pragma once

#include "script/Player.h"

namespace vessen {

/// Clones that stand around a tray in the Garden and circle both hands through its fruit, which open hands do not push.
struct Load {
    int Clones = 25;
    /// The crowd that the first clones are compared with; none when no more than they.
    int MoreClones = 100;
    int Measures = 4;
    /// Of each of the rest, for a shorter run: what a clone costs does not depend on its length.
    int CrowdMeasures = 1;
    int Fruit = 200;
};

/// Records the first clones, fills the tray, and steps back to where all of it is in view.
Routine SetUp(Player& player, Load load);
/// Records the rest of the crowd between the first clones, and steps back again.
Routine AddMoreClones(Player& player, Load load);
/// To the lift, past the tray that stands in the room's middle.
Routine LeaveTray(Player& player);
/// From the lift, back the same way to where all of it is seen.
Routine ReturnToTray(Player& player);
/// Fails the run unless every clone is still there and every fruit is awake in the tray.
void ExpectIntact(Load load, int clones);

}
