#pragma once

#include "game/level_select/LevelSelectSphere.h"
#include "game/level_select/LevelSelectSpot.h"
#include "game/level_select/LevelSelector.h"
#include "game/level_select/LevelToken.h"
#include "script/Player.h"

namespace vessen::inline script {

LevelSelector& Console();
/// Its spot on the globe. Fails the scenario for a room without one.
LevelSelectSpot& SpotOf(std::string_view room);
/// Where someone who uses the console stands.
Vector3 AtTheConsole();

/// At the console: turns the globe by hand, if need be, until the spot is in reach, and sticks the plunger on it.
Routine Select(Player& player, std::string_view room);
/// At the console: takes the token, unless a hand holds it already, and lets go of it over the slot.
Routine Feed(Player& player, Ref<LevelToken> token);
/// From anywhere in the hub or a room: to the console, the token fed, until the spot of its room has risen.
Routine FeedToReveal(Player& player, Ref<LevelToken> token);
/// Pulls the lift's lever as far as it goes; whether it engaged is for the game to say.
Routine TryLever(Player& player);

/// Whether a help bubble that says this, alone or among more, is up.
bool BubbleSays(std::string_view text);

}
