/*
 * Puts enabled lights on the render world's list, in the order of enabling, and computes how a
 * lamp fades.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderWorld.h"

namespace vessen::inline engine {

VESSEN_REGISTER(Light);

void Light::Describe(TypeInfo<Light>& type) {
    type.Field("Type", &Light::Type).Field("Color", &Light::Tint).Field("Intensity", &Light::Intensity);
    type.Field("Range", &Light::Range).Field("Baked", &Light::Baked);
}

// Lit.glsl has the same curve.
float Light::Falloff(float distance) const {
    // Reaches exactly 0 at Range. With a Range of 8, distance 4 gives 0.75, and the result is
    // 0.5625 / 17, about 0.033.
    const float window = Clamp01(1.0f - distance * distance / (Range * Range));
    return window * window / (1.0f + distance * distance);
}

void Light::OnEnable() {
    Service<RenderWorld>().Lights.push_back(this);
}

void Light::OnDisable() {
    std::erase(Service<RenderWorld>().Lights, this);
}

}
