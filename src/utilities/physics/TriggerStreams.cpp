/*
 * Finds or adds the component that passes on an object's trigger events.
 */
#include "utilities/physics/TriggerStreams.h"

#include "utilities/scene/GameQuery.h"

namespace vessen::inline utilities {

VESSEN_REGISTER(TriggerStreams);

TriggerStreams& TriggerStreams::Of(const Collider& trigger) {
    return *GameQuery::GetOrAddComponent<TriggerStreams>(trigger);
}

}
