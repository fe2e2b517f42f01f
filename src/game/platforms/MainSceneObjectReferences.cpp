/*
 * Publishes a set of hub objects to the reflection system, so that scene data can fill in the
 * references by name. The component has no behaviour of its own. Code in a room's scene gets hold
 * of it through Instance() and reads the references from there.
 */
#include "game/platforms/MainSceneObjectReferences.h"

#include "game/clock/OrbInteraction.h"
#include "game/dialogue/AudioLog.h"
#include "game/economy/TollBooth.h"
#include "game/level_select/LevelToken.h"
#include "game/props/BalconyDoor.h"
#include "game/story/Act2Bridge.h"
#include "game/story/StoryFlows.h"

namespace vessen::inline game {

VESSEN_REGISTER(MainSceneObjectReferences);

void MainSceneObjectReferences::Describe(TypeInfo<MainSceneObjectReferences>& type) {
    // The strings are the names by which the data finds the members, so renaming one here without
    // changing the data breaks that link.
    type.Field("ClockOrbManager", &MainSceneObjectReferences::ClockOrbManager)
        .Field("Act1Bridge", &MainSceneObjectReferences::Act1Bridge)
        .Field("Act2Bridge", &MainSceneObjectReferences::Act2Bridge)
        .Field("GardenToken", &MainSceneObjectReferences::GardenToken)
        .Field("FrogBeastToken", &MainSceneObjectReferences::FrogBeastToken)
        .Field("BalconyDoorTollbooth", &MainSceneObjectReferences::BalconyDoorTollbooth)
        .Field("BalconyDoors", &MainSceneObjectReferences::BalconyDoors)
        .Field("PlatformLockLeft", &MainSceneObjectReferences::PlatformLockLeft)
        .Field("PlatformLockRight", &MainSceneObjectReferences::PlatformLockRight)
        .Field("BalconyTeleportBlocker", &MainSceneObjectReferences::BalconyTeleportBlocker)
        .Field("LevelSelectTeleportShortcut", &MainSceneObjectReferences::LevelSelectTeleportShortcut)
        .Field("NookAudiolog", &MainSceneObjectReferences::NookAudiolog);
}

}
