/*
 * Counts the components of its class on waking, itself included, and destroys its own object if
 * there are more. A deferred destruction would let the object's later components wake first.
 */
#include "core/serialization/ProfileInstanceManagers.h"

#include "engine/scene/Scene.h"

namespace vessen::inline core {

VESSEN_REGISTER(ProfileInstanceManagers);

void ProfileInstanceManagers::Describe(TypeInfo<ProfileInstanceManagers>& type) {
    type.ExecutionOrder(-11000);
}

void ProfileInstanceManagers::Awake() {
    if (FindObjectsOfType<ProfileInstanceManagers>().size() <= 1)
        return;
    Log::Info("There is already a ProfileInstanceManagers running. Destroying added ProfileInstanceManagers.");
    DestroyImmediate(GetGameObject());
}

}
