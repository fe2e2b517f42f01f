#pragma once

#include "script/Player.h"

namespace vessen::inline script {

/// The identifier of the scene that is being spoken, or nothing.
std::string Speaking();

/// The whole of an act's bridge: out to the radio, its calls answered, any that were queued before it heard to their
/// end, then the day's call and the night that follows it at once. It ends on the balcony, at night.
Routine AnswerTheBridge(Player& player, std::string_view day, std::string_view night);

}
