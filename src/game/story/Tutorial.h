#pragma once

#include <string_view>

namespace vessen::inline game {

/// The profile's mark that the opening is over: the pre-intro, the night and the nursery's lessons.
inline constexpr std::string_view TutorialCompleteKey = "TutorialComplete";

/// Stored, and true.
bool IsTutorialComplete();
void MarkTutorialComplete();

}
