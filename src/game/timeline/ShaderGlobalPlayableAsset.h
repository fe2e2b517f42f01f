#pragma once

#include "engine/animation/Timeline.h"

namespace vessen::inline game {

/// A timeline clip that holds a global shader value while it plays.
struct ShaderGlobalPlayableAsset final : PlayableAsset {
    std::string ShaderProperty;
    /// By the seconds since the clip's start.
    Curve Value;
    /// Otherwise the value found when the timeline started comes back.
    bool MakePermanentAfterFinish = false;

    static void Describe(TypeInfo<ShaderGlobalPlayableAsset>& type);
    std::unique_ptr<PlayableBehaviour> CreateBehaviour() const override;
};

}
