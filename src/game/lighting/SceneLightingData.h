#pragma once

#include "engine/assets/Asset.h"
#include "engine/math/Math.h"
#include "engine/reflect/Ref.h"

#include <vector>

namespace vessen::inline engine {
class BakedLighting;
class LightProbes;
class Scene;
class Texture;
}

namespace vessen::inline game {

/// The baked light of one scene at one time of day. Ids are those of the scene's store.
struct SceneLightingData {
    struct RendererData {
        Vector4 LightmapScaleOffset;
        int LightmapIndex = 0;  ///< into Lightmaps
    };
    struct RendererEntry {
        std::string UnpackedId;
        RendererData Data;
    };
    struct ReflectionProbeEntry {
        std::string UnpackedId;
        Ref<Texture> Data;
    };
    /// Our bakes keep the sun's shadows in the colour's alpha, and no direction.
    struct Lightmap {
        Ref<Texture> Color;
    };

    std::vector<RendererEntry> Renderers;
    std::vector<ReflectionProbeEntry> ReflectionProbes;
    std::vector<Lightmap> Lightmaps;
    Ref<LightProbes> Probes;

    static SceneLightingData From(const BakedLighting& baked);
    /// Gaps in the data are logged, under the path, and skipped.
    void ApplyLightingData(const Scene& scene, std::string_view path) const;
    void ApplyLightProbes() const;
    static void ClearLightingData(Ref<Scene> scene);
};

class SceneLightingDataAsset final : public Asset {
public:
    SceneLightingData Data;

    /// By a path such as "Assets/Game/Main.day.lighting", once. Empty when that was not baked.
    static Ref<SceneLightingDataAsset> Load(const std::string& path);
    /// After each Load of the path, once that scene is gone: the last to go destroys it, with its maps and probes.
    static void Release(const std::string& path);
    void ApplyLightingData(const Scene& scene) const;
    void ApplyLightProbes() const { Data.ApplyLightProbes(); }
};

}
