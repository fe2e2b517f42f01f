#pragma once

#include "script/Player.h"

namespace vessen::inline script {

inline constexpr std::string_view Hothouse = "Platform_Act2_PopPlant";

/// Three clones of two measures along the path: the first picks both burrs and sets them in the first dish, the
/// second carries them on to the second, and the third drops them in the collector. Each begins once the dish that
/// it takes from is full, so that no burr is held for more than a second or so at a time.
Routine BuildTheHothouseMachine(Player& player);

}
