/*
 * Finds or adds the component that turns an object's collision events into a stream.
 */
#include "utilities/physics/CollisionStreams.h"

#include "utilities/scene/GameQuery.h"

namespace vessen::inline utilities {

VESSEN_REGISTER(CollisionStreams);

CollisionStreams& CollisionStreams::Of(const Collider& collider) {
    return *GameQuery::GetOrAddComponent<CollisionStreams>(collider);
}

}
