#pragma once

#include "script/Player.h"

namespace vessen::inline script {

/// In the Infirmary, from its middle: the Still Room's machine for the water medicine, whose cook is a clone at the
/// bench who makes the pop medicine and cooks all at one pull, and a clone of eight measures at the table who brings
/// her first medicine every other loop: five clones in all. It ends with the machine running.
Routine BuildTheInfirmarysMachine(Player& player);

}
