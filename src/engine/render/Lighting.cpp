/*
 * Blends baked probes for a point, lists the enabled reflection probes with the render world and
 * hands out places for light maps. A light map is known by its index, so maps already in the list
 * are never moved.
 */
#include "engine/render/Lighting.h"

#include "engine/render/RenderWorld.h"

namespace vessen::inline engine {

VESSEN_REGISTER(LightProbes);
VESSEN_REGISTER(ReflectionProbe);

LightProbe LightProbes::Sample(const Vector3& point) const {
    LightProbe sum{.SunVisibility = 0.0f};
    // Leaves early with no light, since the clamp below needs at least one probe and a NaN could
    // not become a grid index.
    if (Probes.empty() || !IsFinite(point))
        return sum;
    const Vector3 cell = glm::clamp((point - Origin) / Spacing, Vector3(0.0f), Vector3(Counts - 1));
    const Vector3 along = glm::fract(cell);
    for (int corner = 0; corner < 8; ++corner) {
        // The bits of corner choose the side on each axis: 5 is binary 101 and gives (1, 0, 1).
        const glm::ivec3 side(corner & 1, corner >> 1 & 1, corner >> 2);
        // At the far edge the next probe would lie outside the grid; the limit repeats the last
        // one, whose share there is 0.
        const glm::ivec3 at = glm::min(glm::ivec3(cell) + side, Counts - 1);
        const Vector3 shares = glm::mix(1.0f - along, along, Vector3(side));
        const float weight = shares.x * shares.y * shares.z;
        const LightProbe& probe = Probes.at((at.z * Counts.y + at.y) * Counts.x + at.x);
        sum.Red += probe.Red * weight;
        sum.Green += probe.Green * weight;
        sum.Blue += probe.Blue * weight;
        sum.SunVisibility += probe.SunVisibility * weight;
    }
    return sum;
}

void ReflectionProbe::Describe(TypeInfo<ReflectionProbe>& type) {
    type.Field("Range", &ReflectionProbe::Range).Field("BakedTexture", &ReflectionProbe::BakedTexture);
}

void ReflectionProbe::OnEnable() {
    Service<RenderWorld>().ReflectionProbes.push_back(this);
}

void ReflectionProbe::OnDisable() {
    std::erase(Service<RenderWorld>().ReflectionProbes, this);
}

int Lighting::AddLightmap(Ref<Texture> map) {
    // A map that is there already keeps its place; a new one takes the first place that a gone map left.
    auto place = std::ranges::find(Lightmaps, map);
    if (place == Lightmaps.end())
        place = std::ranges::find(Lightmaps, nullptr);
    // Growing the list may move it in memory, so the iterator is taken anew from insert.
    if (place == Lightmaps.end())
        place = Lightmaps.insert(place, nullptr);
    *place = std::move(map);
    return static_cast<int>(place - Lightmaps.begin());
}

}
