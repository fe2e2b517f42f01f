#pragma once

#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

namespace vessen::inline engine {

// Baked light holds all that reaches a surface except the sun's direct rays, as the linear colour that a white surface
// would show. With it goes the fraction of the sun that is in sight, by which shaders add the sun themselves.

/// The light at a point, for every way that a surface there may face.
struct LightProbe {
    /// A channel's light for the unit normal n is dot(xyz, n) + w.
    Vector4 Red, Green, Blue;
    float SunVisibility = 1.0f;
};

/// Probes on a regular grid, which light whatever has no light map.
class LightProbes final : public Asset {
public:
    Vector3 Origin;
    Vector3 Spacing{1.0f};  ///< m
    glm::ivec3 Counts{0};
    /// x runs fastest, then y, then z.
    std::vector<LightProbe> Probes;

    /// Blends the eight around the point; beyond the grid, those at its edge.
    LightProbe Sample(const Vector3& point) const;
};

/// What shiny things mirror, in place of the sky, while the viewer is nearer to this probe than to any other.
class ReflectionProbe final : public Component {
public:
    float Range = 30.0f;  ///< m
    /// A cube with mip maps.
    Ref<Texture> BakedTexture;

    static void Describe(TypeInfo<ReflectionProbe>& type);

private:
    void OnEnable() override;
    void OnDisable() override;
};

/// The baked light in use: Service<Lighting>().
struct Lighting {
    /// Light in red, green and blue; the sun's visibility in alpha.
    std::vector<Ref<Texture>> Lightmaps;
    Ref<LightProbes> Probes;

    /// Appends the map unless it is there already, or puts it in the place of one that is gone.
    int AddLightmap(Ref<Texture> map);
};

}
