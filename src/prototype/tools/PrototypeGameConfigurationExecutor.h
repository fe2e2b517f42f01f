#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline game {
class LevelSelectSphere;
class LevelSelectSpot;
}

namespace vessen::inline prototype {

/// For a test scene beside the hub: shows on the globe, and opens without a price, every room that the scene's game
/// configuration enables, and shows the room it starts in.
class PrototypeGameConfigurationExecutor final : public Component {
public:
    Ref<LevelSelectSphere> LevelSelector;

    static void Describe(TypeInfo<PrototypeGameConfigurationExecutor>& type);

private:
    void Awake() override;

    Ref<LevelSelectSpot> FirstActiveSpot(std::string_view room) const;
};

}
