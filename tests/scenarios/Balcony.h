#pragma once

#include "script/Player.h"

namespace vessen::inline game {
class BalconyRadio;
}

namespace vessen::inline script {

BalconyRadio& Radio();
/// Its light is on: calls wait to be answered.
bool Calling();
/// The identifier of the scene that is being spoken, or nothing.
std::string Speaking();

/// From the console or the lift, out through the doors onto the balcony.
Routine GoOntoTheBalcony(Player& player);
/// On the balcony: to stand before the radio, within reach of its knob.
Routine StandAtTheRadio(Player& player);
/// Presses the radio's knob with the right hand and lets it go.
Routine PressTheKnob(Player& player);

/// The whole of an act's bridge: out to the radio, its calls answered, any that were queued before it heard to their
/// end, then the day's call and the night that follows it at once. It ends on the balcony, at night.
Routine AnswerTheBridge(Player& player, std::string_view day, std::string_view night);

}
