#pragma once

#include <string_view>

/// A few words to the player about what befell their game, in a bubble before their eyes.
namespace vessen::inline core::PlayerNotice {

/// Logged as a warning as well. Without a player in the scene, the log alone has it.
void Show(std::string_view text);

}
