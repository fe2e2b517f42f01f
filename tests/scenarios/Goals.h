#pragma once

#include "script/Player.h"

namespace vessen::inline script {

/// From the Garden's middle, by the hub's piano: its song with one stumble, which starts it again, and then whole.
Routine PlayTheSong(Player& player);

}
