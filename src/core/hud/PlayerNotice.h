#pragma once

#include "engine/reflect/Ref.h"

#include <string_view>

namespace vessen::inline engine {
class Transform;
}

/// A few words to the player about what befell their game, in a bubble before their eyes.
namespace vessen::inline core::PlayerNotice {

/// Logged as a warning as well. Without a player in the scene, the log alone has it. A notice still on show gives way
/// to the newer one.
void Show(std::string_view text);
/// While set, notices stand on this spot instead of before the eyes: an open menu keeps them clear of its buttons.
/// None puts them back before the eyes.
void SetPlace(Ref<Transform> place);

}
