#pragma once

#include "script/Player.h"

namespace vessen::inline script {

inline constexpr std::string_view FuelRoom = "Platform_Act3_FuelBeast";

/// Takes a medicine from its cup, "A", "B" or "C", and throws it into the beast's mouth from a step in front of it.
Routine Dose(Player& player, std::string_view cup);
/// Out onto the balcony, answers the calls until the beast's has been heard to its end, then comes back into the room.
Routine AnswerTheRadio(Player& player);
/// Holds a sponge from the left cup in the pluck spout's stream, then throws it into the mouth.
Routine SoakAndFeed(Player& player);
/// Five clones, each with a round of eight measures: a sponge from a cup soaked at a spout and thrown into the mouth,
/// one for each of the spouts. It ends with the player out of the streams' way.
Routine FeedTheFuelBeastWithClones(Player& player);

}
