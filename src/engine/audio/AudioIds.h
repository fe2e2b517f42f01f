#pragma once

#include "engine/system/Guid.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vessen::inline engine {

/// The identifier of a sound event or an output device. An event's is made from its path and a device's from its
/// name, so neither is ever stored.
using AudioGuid = Guid;

/// Events that share a parameter share its identifier.
struct ParameterId {
    uint32_t Data1 = 0, Data2 = 0;

    bool operator==(const ParameterId&) const = default;
};

}
