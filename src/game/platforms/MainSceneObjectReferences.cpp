#include "game/platforms/MainSceneObjectReferences.h"

#include "game/clock/OrbInteraction.h"
#include "game/level_select/LevelToken.h"

namespace vessen::inline game {

VESSEN_REGISTER(MainSceneObjectReferences);

void MainSceneObjectReferences::Describe(TypeInfo<MainSceneObjectReferences>& type) {
    type.Field("ClockOrbManager", &MainSceneObjectReferences::ClockOrbManager)
        .Field("GardenToken", &MainSceneObjectReferences::GardenToken)
        .Field("FrogBeastToken", &MainSceneObjectReferences::FrogBeastToken)
        .Field("PlatformLockLeft", &MainSceneObjectReferences::PlatformLockLeft)
        .Field("PlatformLockRight", &MainSceneObjectReferences::PlatformLockRight);
}

}
