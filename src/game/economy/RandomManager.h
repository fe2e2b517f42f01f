#pragma once

#include "engine/math/Random.h"
#include "engine/scene/Scene.h"

namespace vessen::inline game {

/// Chance for looks alone, the same in every run.
class RandomManager final : public Component {
public:
    Random PlantAnimationRandom{0};

    static RandomManager& Instance() { return FindSingle<RandomManager>(); }
};

}
