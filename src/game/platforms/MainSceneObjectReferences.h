#pragma once

#include "engine/scene/Scene.h"

namespace vessen::inline game {

class Act1BridgeFlow;
class Act2BridgeFlow;
class AudioLog;
class BalconyDoor;
class LevelToken;
class OrbInteractionManager;
class TollBooth;

/// The objects of the hub that a room, being another scene, cannot name for itself.
class MainSceneObjectReferences final : public Component {
public:
    /// The orbs of the clock, which the launch sets going.
    Ref<OrbInteractionManager> ClockOrbManager;
    /// The calls that end the first two acts.
    Ref<Act1BridgeFlow> Act1Bridge;
    Ref<Act2BridgeFlow> Act2Bridge;
    /// The keys that the opening hands out.
    Ref<LevelToken> GardenToken, FrogBeastToken;
    /// It opens the balcony doors once the tutorial has shut them.
    Ref<TollBooth> BalconyDoorTollbooth;
    std::vector<Ref<BalconyDoor>> BalconyDoors;
    /// The claws that hold a room in place.
    Ref<Transform> PlatformLockLeft, PlatformLockRight;
    Ref<GameObject> BalconyTeleportBlocker;
    /// Hidden until the tutorial is over.
    Ref<GameObject> LevelSelectTeleportShortcut;
    /// Empty where the hub has no recorder in its nook.
    Ref<AudioLog> NookAudiolog;

    static void Describe(TypeInfo<MainSceneObjectReferences>& type);
    static Ref<MainSceneObjectReferences> Instance() { return FindCached<MainSceneObjectReferences>(); }
};

}
