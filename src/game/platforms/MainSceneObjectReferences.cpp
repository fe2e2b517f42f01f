#include "game/platforms/MainSceneObjectReferences.h"

namespace vessen::inline game {

VESSEN_REGISTER(MainSceneObjectReferences);

void MainSceneObjectReferences::Describe(TypeInfo<MainSceneObjectReferences>& type) {
    type.Field("PlatformLockLeft", &MainSceneObjectReferences::PlatformLockLeft)
        .Field("PlatformLockRight", &MainSceneObjectReferences::PlatformLockRight);
}

}
