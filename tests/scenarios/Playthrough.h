#pragma once

#include "game/economy/ResourceFlavor.h"
#include "script/Player.h"

namespace vessen::inline script {

/// How the whole game is played: straight through, or saved and started again at every point that allows a save.
struct Journey {
    bool Restarts = false;
};

/// Where the game allows it and the journey asks for it: saves, returns to the menu and continues.
Routine Checkpoint(Player& player, const Journey& journey);

/// Upright in the middle of the play space, where reaching has led away from, and back by teleport to the same spot of
/// the floor, with both hands at rest.
Routine Recentre(Player& player);

/// From the menu of an empty data folder: a new game, the crossing, the tutorial and the first act's rooms, to the frog
/// and the bridge into the second act. It ends in the hub.
Routine PlayActOne(Player& player, const Journey& journey);

/// Until the radio has finished what it plays, and the day has come back if that was a night.
Routine WaitForTheRadioToEnd(float seconds);
/// Rides to the room, paying its price if it has one, and stands in its middle.
Routine Visit(Player& player, const Journey& journey, std::string_view room);
/// By the pump collector "Room/Collector", pumps what it holds into the stockpile until that has so many of the fruit.
Routine BankFromTheCollector(Player& player, ResourceFlavor fruit, int banked);
/// The same from where the player stands, within reach of the pump.
Routine PumpFromTheCollector(Player& player, ResourceFlavor fruit, int banked);

/// The later acts' rooms as the story meets them, each from the hub or another room: the Fields' machine and its key;
/// the Sanctuary's goal and its key; the bell; the fuel beast, to the Launch's key; and the launch, to the outro.
Routine PlayTheFields(Player& player, const Journey& journey);
Routine PlayTheSanctuary(Player& player, const Journey& journey);
Routine PlayTheBelfry(Player& player, const Journey& journey);
Routine PlayTheFuelBeast(Player& player, const Journey& journey);
Routine PlayTheLaunch(Player& player, const Journey& journey);

/// From the hub with the second act open: its rooms and the bell, the third act's fuel beast and the launch, the outro
/// and the menu again.
Routine PlayTheLaterActs(Player& player, const Journey& journey);

}
