#pragma once

#include "script/Player.h"

namespace vessen::inline script {

/// In the Infirmary, from its middle: the Still Room's machine for the water medicine, whose cook is a clone at
/// the west bench who makes the pop medicine and cooks both at one pull, four clones in all. It ends with the
/// machine running.
Routine BuildTheInfirmarysMachine(Player& player);

}
