#pragma once

#include "script/Player.h"

namespace vessen::inline script {

/// In the Infirmary, from its middle: the Still Room's machine of four clones for the water medicine, and a fifth at
/// the west bench who makes the pop medicine and cooks it between two of them, at the same pot. It ends with the
/// machine running.
Routine BuildTheInfirmarysMachine(Player& player);

}
