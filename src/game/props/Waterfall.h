#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline engine {
class ParticleSystem;
class Renderer;
}

namespace vessen::inline game {

/// Water that swells and dwindles, with its mist and spray. For looks alone.
class Waterfall final : public Component {
public:
    bool EnableWaterfall = false;

    static void Describe(TypeInfo<Waterfall>& type);
    void EnableWater();
    void StopParticle();

private:
    static constexpr float FullWater = 0.0f, NoWater = 2.0f;

    void Update() override;

    Ref<ParticleSystem> mist, spray;
    Ref<Renderer> waterfallRenderer, ripplesRenderer;
    float stopParticleDelay = 2.0f, waterFadeTime = 1.0f;  ///< s

    bool wasEnabled = false;
    float targetFade = NoWater, currentFade = NoWater, fadeVelocity = 0.0f;
    std::optional<double> stopParticlesAt;  ///< engine seconds
};

}
