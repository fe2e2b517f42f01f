#pragma once

#include "script/Player.h"

namespace vessen {

/// Clones that stand around a tray in the Garden and circle both hands through its fruit, which open hands do not push.
struct Load {
    int Clones = 25;
    int Fruit = 200;
};

/// Records the clones, fills the tray, and steps back to where all of it is in view.
Routine SetUp(Player& player, Load load);
/// Fails the run unless every clone is still there and every fruit is awake in the tray.
void ExpectIntact(Load load);

}
