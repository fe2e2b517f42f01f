#pragma once

#include "engine/animation/Timeline.h"

namespace vessen::inline game {

/// A timeline clip that holds a layer of the global fade while it plays.
struct FadeToBlackPlayableAsset final : PlayableAsset {
    /// By the seconds since the clip's start: 1 is clear and 0 black.
    Curve Value;

    static void Describe(TypeInfo<FadeToBlackPlayableAsset>& type);
    std::unique_ptr<PlayableBehaviour> CreateBehaviour() const override;
};

}
