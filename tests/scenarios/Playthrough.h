#pragma once

#include "script/Player.h"

namespace vessen::inline script {

/// How the whole game is played: straight through, or saved and started again at every point that allows a save.
struct Journey {
    bool Restarts = false;
};

/// Where the game allows it and the journey asks for it: saves, returns to the menu and continues.
Routine Checkpoint(Player& player, const Journey& journey);

/// From the menu of an empty data folder: a new game, the crossing, the tutorial and the first act's rooms, to the frog
/// and the bridge into the second act. It ends in the hub.
Routine PlayActOne(Player& player, const Journey& journey);

/// From the hub with the second act open: its rooms and the bell, the third act's fuel beast and the launch, the outro
/// and the menu again.
Routine PlayTheLaterActs(Player& player, const Journey& journey);

}
