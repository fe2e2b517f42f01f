#pragma once

#include <optional>
#include <string>

namespace vessen::inline tests {

/// Runs the running test again in a new process, behind a launcher such as "xvfb-run". True when it passes there.
bool PassesInChildProcess(const std::string& message, const std::string& launcher = {});
/// The same, with an X server of its own.
bool PassesInChildWithDisplay();
/// In that process, the message; otherwise none.
std::optional<std::string> MessageFromParent();

}
