#pragma once

#include "engine/reflect/Enum.h"

namespace vessen::inline game {

/// Flags. The world is lit for one of the two; an object may belong to both.
enum class TimeOfDay { Day = 1, Night = 2, DayAndNight = 3 };
VESSEN_ENUM(TimeOfDay, Day, Night, DayAndNight);

}
