#pragma once

#include "script/Player.h"

// The Belfry's four stations, named as in its beast: West1, West2, East1 and East2.

namespace vessen::inline script {

/// Stands before the station's bell, looking at it.
Routine GoToBell(Player& player, std::string_view station);
/// Takes the striker's knob, swings it into the bell and lets it fall back.
Routine StrikeBell(Hand& hand, std::string_view station);

}
