#pragma once

#include "script/Player.h"

namespace vessen::inline script {

/// A new game's crossing, watched from the jetty to the balcony deck: it ends once the player has the controls.
Routine WatchThePreIntro(Player& player);

}
