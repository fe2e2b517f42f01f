/*
 * Refills one member vector at each collision and hands this floor to the parts found.
 */
#include "game/economy/FloorCollisionCallbacks.h"

#include "engine/physics/Collision.h"

namespace vessen::inline game {

VESSEN_REGISTER(FloorCollisionCallbacks);

void FloorCollisionCallbacks::Describe(TypeInfo<FloorCollisionCallbacks>& type) {
    type.Field("PlaySoundOnResourceDestroy", &FloorCollisionCallbacks::PlaySoundOnResourceDestroy);
}

void FloorCollisionCallbacks::OnCollisionEnter(const Collision& collision) {
    collision.OtherObject().GetComponentsInChildren(fallen);
    // Each reference is tested just before its call, as an earlier part's answer may have
    // destroyed it.
    for (const Ref<IHitFloor>& part : fallen)
        if (part)
            part->HitFloor(*this);
}

}
