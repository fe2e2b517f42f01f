#pragma once

#include "script/Player.h"

namespace vessen::inline script {

inline constexpr std::string_view Belfry = "Platform_Act2_BellBeast";

/// In the Belfry: pulls the toll booth's lever, which pays the toll from the stockpile, and waits for the bells to
/// rise.
Routine PayTheBellsToll(Player& player);
/// A clone at each of three bells, each striking once a measure, until the beast wakes.
Routine RingThreeBellsAtOnce(Player& player);
/// From the middle of the Belfry.
Routine LookAtTheBellBeast(Player& player);

}
