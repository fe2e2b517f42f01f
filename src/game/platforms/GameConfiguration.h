#pragma once

#include "game/economy/ResourceAmount.h"
#include "game/platforms/PlatformRef.h"

namespace vessen::inline game {

/// What a new game begins with.
class GameConfiguration final : public Component {
public:
    std::vector<ResourceAmount> StartingResources, StartingSeeds;
    std::vector<PlatformRef> EnabledPlatforms;
    /// The registry's first room when it is not set.
    PlatformRef StartingPlatform;
    bool DisableLevelTokens = false;

    static void Describe(TypeInfo<GameConfiguration>& type);
    /// Throws unless exactly one is loaded.
    static GameConfiguration& Instance() { return FindSingle<GameConfiguration>(); }
};

}
