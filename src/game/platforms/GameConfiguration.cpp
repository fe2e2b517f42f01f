/*
 * Registers the component that holds a new game's starting values and exposes its fields by name;
 * it has no behaviour of its own beyond the lookup of its instance.
 */
#include "game/platforms/GameConfiguration.h"

namespace vessen::inline game {

VESSEN_REGISTER(GameConfiguration);

void GameConfiguration::Describe(TypeInfo<GameConfiguration>& type) {
    type.Field("StartingResources", &GameConfiguration::StartingResources)
        .Field("StartingSeeds", &GameConfiguration::StartingSeeds)
        .Field("EnabledPlatforms", &GameConfiguration::EnabledPlatforms)
        .Field("StartingPlatform", &GameConfiguration::StartingPlatform)
        .Field("DisableLevelTokens", &GameConfiguration::DisableLevelTokens);
}

}
