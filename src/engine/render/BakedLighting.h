#pragma once

#include "engine/assets/ScenePreparation.h"
#include "engine/render/Lighting.h"
#include "engine/scene/Scene.h"

namespace vessen::inline engine {

/// What a bake of one scene at one time of day leaves: the content of a ".lighting" file.
class BakedLighting final : public Asset {
public:
    struct RendererEntry {
        std::string Id;
        int LightmapIndex = 0;  ///< into Lightmaps
        Vector4 ScaleOffset;
    };
    struct ReflectionEntry {
        std::string Id;
        Ref<Texture> Cube;
    };

    std::vector<Ref<Texture>> Lightmaps;
    std::vector<RendererEntry> Renderers;
    std::vector<ReflectionEntry> ReflectionProbes;
    Ref<LightProbes> Probes;

    /// By a path such as "Assets/Game/Main.day.lighting", once. Empty when there is none; throws for a damaged one.
    static Ref<BakedLighting> Load(std::string_view path);
    /// Reads and decodes the file off the main thread, ahead of a Load; what it gives back hands the result over on the
    /// main thread. Empty when there is no file; throws for a damaged one.
    static std::function<void()> Prepare(const std::string& path, const ScenePreparation::ContentFiles& files);
    /// Destroys what Load made of the file, maps and probes with it, for a scene that no longer needs it.
    static void Unload(std::string_view path);
    /// The file's bytes.
    std::string Encode() const;

    /// Gives the scene's renderers and reflection probes their maps, and makes the probes the ones in use.
    void ApplyTo(const Scene& scene) const;
};

/// A scene's mesh renderers and reflection probes, inactive ones too, by the ids that a bake knows them by.
std::map<std::string, Ref<Component>> LightingIds(const Scene& scene);
std::map<std::string, Ref<Component>> LightingIds(const std::vector<Ref<Transform>>& roots);

/// Applies a ".lighting" file to its scene whenever it is enabled. Without the file the scene goes unbaked.
class BakedLightingLoader final : public Component {
public:
    std::string File;

    static void Describe(TypeInfo<BakedLightingLoader>& type);

private:
    void OnEnable() override;
};

}
