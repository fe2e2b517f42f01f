/*
 * Turns a scene reference from data into the registry's Platform, looking it up anew on each call.
 */
#include "game/platforms/PlatformRef.h"

#include "game/platforms/PlatformManager.h"

namespace vessen::inline game {

void PlatformRef::Describe(TypeInfo<PlatformRef>& type) {
    type.Field("PlatformScene", &PlatformRef::PlatformScene);
}

Ref<Platform> PlatformRef::PlatformObject() const {
    return PlatformManager::Instance()->GetPlatformByName(Name());
}

}
