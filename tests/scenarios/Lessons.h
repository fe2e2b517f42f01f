#pragma once

#include "script/Player.h"

namespace vessen::inline script {

/// In the Garden, as its lessons begin: a seed from the tray into the bag, out again and into a bed, with each hint.
Routine SeedBagAndPlanting(Player& player);
/// At the tub: the roots' hint, a plant pulled out and put back.
Routine PullingOut(Player& player);
/// A plant sown in the first bed, eleven of its fruit into the collector, one stroke of the pump, and the handle let go
/// when the headset loses focus.
Routine Harvesting(Player& player);
/// In the Study: the gloves' upgrade taken, and four measures chosen on the length selector that it brings.
Routine TakeTheGlovesUpgrade(Player& player);

}
