#pragma once

#include "engine/input/InputLayout.h"

namespace vessen::inline engine {

/// The layouts over the states in DeviceStates.h.
std::vector<InputLayout> BuiltInLayouts();

}
