#pragma once

#include "engine/scene/Scene.h"

namespace vessen::inline game {

class LevelToken;
class OrbInteractionManager;

/// The objects of the hub that a room, being another scene, cannot name for itself.
class MainSceneObjectReferences final : public Component {
public:
    /// The orbs of the clock, which the launch sets going.
    Ref<OrbInteractionManager> ClockOrbManager;
    /// The claws that hold a room in place.
    Ref<Transform> PlatformLockLeft, PlatformLockRight;
    /// The keys that the opening hands out.
    Ref<LevelToken> GardenToken, FrogBeastToken;

    static void Describe(TypeInfo<MainSceneObjectReferences>& type);
    static Ref<MainSceneObjectReferences> Instance() { return FindCached<MainSceneObjectReferences>(); }
};

}
