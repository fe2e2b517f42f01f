#pragma once

#include "script/Player.h"

namespace vessen::inline script {

/// The first scene of the program: the logo, then the main menu.
inline constexpr std::string_view FirstScene = "Assets/Core/Bootstrap/Bootstrap";
/// The main menu's button that starts or continues the game.
inline const std::string Start = "Panels/Main/Start";

/// Until the scene is loaded and faded in.
Routine Arrive(std::string_view scene);
/// The text of the first TextBlock at or below the object holds the words.
void ExpectText(std::string_view path, std::string_view wanted,
                std::source_location caller = std::source_location::current());
/// Looks at a button of a menu and clicks it with the right hand's pointer.
Routine Click(Player& player, std::string path);
/// From the main menu: its panels of settings, volume and save slots.
Routine OpenSettings(Player& player);
/// From the main menu of a game that has been saved: Continue, until the hub's room stands ready.
Routine Continue(Player& player);

}
