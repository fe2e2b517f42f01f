#pragma once

#include "script/Player.h"

namespace vessen::inline script {

/// In the kitchen, from its middle: three clones of two measures, two that bond a pair and pot it and one that pulls
/// the cooker's lever after them, which bring its collector a tart every 2 s.
Routine BuildTheKitchensMachine(Player& player);
/// From the kitchen's middle, with its machine running: pumps its tarts until the stockpile holds so many.
Routine PumpTheKitchensTarts(Player& player, int banked);

}
