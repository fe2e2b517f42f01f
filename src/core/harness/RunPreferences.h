/*
 * Declares the choices a run can be set up with, each registered with its member names for
 * reflection.
 */
#pragma once

#include "engine/reflect/Enum.h"

namespace vessen::inline core {

enum class RuntimeType { VR, Desktop };
VESSEN_ENUM(RuntimeType, VR, Desktop);

enum class InputMode { VR, Desktop };
VESSEN_ENUM(InputMode, VR, Desktop);

enum class InputModePreference { Default, VR, Desktop };
VESSEN_ENUM(InputModePreference, Default, VR, Desktop);

enum class TrackingSpacePreference { Default, Stationary, RoomScale };
VESSEN_ENUM(TrackingSpacePreference, Default, Stationary, RoomScale);

// Each value is the rate's own number, which RefreshRate casts back. No member is 0, so a
// value-initialised one can be told from a real choice.
enum class RuntimeFramerate { _60 = 60, _72 = 72, _80 = 80, _90 = 90, _120 = 120, _144 = 144 };
VESSEN_ENUM(RuntimeFramerate, _60, _72, _80, _90, _120, _144);

/// In Hz; _80 gives 79.999. Throws for a value that is no member.
float RefreshRate(RuntimeFramerate framerate);

}
