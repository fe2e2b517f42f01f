#pragma once

#include "game/platforms/PlatformManager.h"
#include "script/Player.h"

namespace vessen::inline script {

inline constexpr std::string_view MainScene = SceneLoadingManager::MainScenePath;
inline constexpr std::string_view Garden = "Platform_Act1_Garden", Study = "Platform_Act1_Study";

Platform& CurrentRoom();
/// Until a room stands still in the hub with its clones: after a start, a restart or a ride.
Routine WaitForRoom();

/// These two go by the aisle along +Z that every room keeps free. The first ends at the console, facing its globe; the
/// second in the room's middle, facing +Z.
Routine GoToLift(Player& player);
Routine EnterRoom(Player& player);
/// Goes to the console, sticks the plunger on the room and pulls the lever, which pays the room's price if it has one.
/// The ride is under way when this ends.
Routine CallRoom(Player& player, std::string_view room);
/// The whole ride. The player stays at the lift.
Routine Ride(Player& player, std::string_view room);

/// For a scenario's Prepare: a profile in which the player has already found every room, paid for it, and opened every
/// act. A new room's record goes into its list.
void BeginWithRoomsOpen(const std::filesystem::path& dataFolder);
/// The same, with further entries of the save, each a line of its JSON: "Key": "Value"; and with the rooms of those
/// records still to be found and paid for.
void BeginWithRoomsOpen(const std::filesystem::path& dataFolder, std::span<const std::string_view> alsoSaved,
                        std::span<const std::string_view> stillShut = {});
/// The same with one room, by the hub's name for its record, still to be found, and its price, so many of a kind by the
/// kind's name, in the stockpile.
void BeginWithRoomShut(const std::filesystem::path& dataFolder, std::string_view record, int price,
                       std::string_view kind);

}
