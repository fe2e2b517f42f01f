#pragma once

#include <string_view>

namespace vessen::inline core {

namespace SessionDiagnostics {

/// Where gameplay reports its milestones. By design they go nowhere: the game logs, stores and sends none of them.
inline void SendGameEvent([[maybe_unused]] std::string_view name, [[maybe_unused]] std::string_view value) {}

}

}
