/*
 * Registers the time-of-day mark and describes its one field, Mode.
 */
#include "game/lighting/EnabledInTimeOfDay.h"

namespace vessen::inline game {

VESSEN_REGISTER(EnabledInTimeOfDay);

void EnabledInTimeOfDay::Describe(TypeInfo<EnabledInTimeOfDay>& type) {
    type.Field("Mode", &EnabledInTimeOfDay::Mode);
}

}
