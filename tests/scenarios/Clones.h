#pragma once

#include "script/Player.h"

namespace vessen::inline script {

/// The length selector, the wrist clock and deletion, in the playground.
Routine CloneTools(Player& player);

}
