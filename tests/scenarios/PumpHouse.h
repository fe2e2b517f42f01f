#pragma once

#include "script/Player.h"

namespace vessen::inline script {

inline constexpr std::string_view PumpHouse = "Platform_Act3_OxygenMachine";

/// In the Pump House, from its middle facing its bed: a clone feeds the goal from the bed's east plant until its case
/// opens and hands out the Infirmary's key; then, since it would take the machine's fruit, it goes. It ends behind the
/// bed.
Routine EarnTheInfirmarysKey(Player& player);
/// In the Pump House, from its middle facing its bed: a clone of two measures for each float plant and one for each
/// slingshot, all into the hose collector; the hose pumped by hand until the stockpile holds the harvester's first
/// toll, and the harvester hired. It ends back in the middle, facing the collector, with the harvester banking.
Routine BuildThePumpHouseMachine(Player& player);

}
