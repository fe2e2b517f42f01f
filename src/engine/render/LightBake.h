#pragma once

#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace vessen::inline engine {

/// Has the build bake the light of this scene's static objects, into <scene>.day.lighting and <scene>.night.lighting.
class LightBake final : public Component {
public:
    /// A scene that is loaded around this one. Its objects and lights take part, and its settings stand for those
    /// below.
    std::string Within;
    /// As for Environment. A time without a sky is not baked.
    Ref<Material> DaySky, NightSky;
    /// How much stronger the sky lights things than it looks.
    float SkyGain = 1.0f;
    /// The share of the sky's light that reaches even the deepest corner.
    float Fill = 0.05f;
    Bounds ProbeBounds{{0, 2, 0}, {6, 2, 6}};
    float ProbeSpacing = 1.0f;  ///< m

    static void Describe(TypeInfo<LightBake>& type);
};

}
