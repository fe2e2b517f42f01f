/*
 * Only registers the component and exposes UsesPump as a field.
 */
#include "game/economy/OutputTracker.h"

namespace vessen::inline game {

VESSEN_REGISTER(OutputTracker);

void OutputTracker::Describe(TypeInfo<OutputTracker>& type) {
    type.Field("UsesPump", &OutputTracker::UsesPump);
}

}
