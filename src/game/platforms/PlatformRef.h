#pragma once

#include "utilities/scene/SceneReference.h"

namespace vessen::inline game {

class Platform;

/// Names a room by its scene, from anywhere: {"PlatformScene": "Assets/Game/Platforms/..."}.
struct PlatformRef {
    SceneReference PlatformScene{""};

    static void Describe(TypeInfo<PlatformRef>& type);

    std::string Name() const { return PlatformScene.SceneName(); }
    /// Empty when the registry has no such room.
    Ref<Platform> PlatformObject() const;
};

}
