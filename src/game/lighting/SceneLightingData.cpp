/*
 * Turns baked lighting into scene data and applies it to a scene's renderers and reflection
 * probes. Load converts a bake on first use of its path and counts users; Release counts down and
 * frees it at zero. Applying first adds the maps to the lighting service, which gives each a
 * global index, then finds objects by id through the scene's store and translates their index
 * within the bake into the global one. Light probes are applied by a separate call.
 */
#include "game/lighting/SceneLightingData.h"

#include "engine/assets/Assets.h"
#include "engine/render/BakedLighting.h"
#include "engine/render/Lighting.h"
#include "engine/render/MeshRenderer.h"
#include "engine/system/Log.h"
#include "engine/system/Service.h"
#include "game/lighting/BatchingMarkers.h"
#include "game/lighting/SceneLightingDataStore.h"
#include "utilities/scene/AmbitUtils.h"

namespace vessen::inline game {
namespace {

// Loads of one path share an asset: loaded twice, it lives until the second release.
struct LoadedAssets {
    struct Entry {
        Ref<SceneLightingDataAsset> Asset;
        /// Its loads that have not been released.
        int Users = 0;
    };
    std::map<std::string, Entry> ByPath;
};

void SetLightmap(MeshRenderer& renderer, int index, const Vector4& scaleOffset) {
    if (const Ref<MeshWasBatched> batched = renderer.GetComponent<MeshWasBatched>(); batched && !renderer.IsEnabled()) {
        for (const Ref<MeshBatch>& batch : batched->Batches)
            batch->GetComponent<MeshRenderer>()->LightmapIndex = index;
    } else {
        renderer.LightmapIndex = index;
        renderer.LightmapScaleOffset = scaleOffset;
    }
}

}

VESSEN_REGISTER(SceneLightingDataAsset);

SceneLightingData SceneLightingData::From(const BakedLighting& baked) {
    SceneLightingData data{.Probes = baked.Probes};
    // The order of the maps must be kept, because renderer entries refer to them by position.
    for (const Ref<Texture>& map : baked.Lightmaps)
        data.Lightmaps.push_back({map});
    for (const BakedLighting::RendererEntry& entry : baked.Renderers)
        data.Renderers.push_back({entry.Id, {entry.ScaleOffset, entry.LightmapIndex}});
    for (const BakedLighting::ReflectionEntry& entry : baked.ReflectionProbes)
        data.ReflectionProbes.push_back({entry.Id, entry.Cube});
    return data;
}

void SceneLightingData::ApplyLightingData(const Scene& scene, std::string_view path) const {
    // Only the first map decides whether the data is usable; a later null one is warned about and
    // the rest still applies.
    if (Lightmaps.empty() || !Lightmaps.front().Color)
        return Log::Error("SceneLightingData asset [{}] is invalid. Skipping applying lighting data.", path);

    std::vector<int> globalIndices;
    for (const Lightmap& map : Lightmaps) {
        if (!map.Color)
            Log::Warning("(SceneLightingData) The color channel of a lightmap in [{}] is null.", path);
        // A null map still takes a slot, so positions keep matching the entries' LightmapIndex. If
        // maps A, null, B become 4, NoLightmap, 5, an entry with index 2 gets 5.
        globalIndices.push_back(map.Color ? Service<Lighting>().AddLightmap(map.Color) : Renderer::NoLightmap);
    }

    const Ref<SceneLightingDataStore> store = SceneLightingDataStore::GetStore(scene);
    if (!store)
        return;
    for (const RendererEntry& entry : Renderers) {
        const Ref<Object> object = store->Get(entry.UnpackedId);
        if (!object)
            continue;
        // An entry's index must lie within the bake's maps, as at() throws otherwise. One that
        // lands on a null map is logged and its renderer left as it was.
        if (const Ref<MeshRenderer> renderer = object.As<MeshRenderer>(); !renderer)
            Log::Error(
                "GID pointed to non MeshRenderer. This shouldn't happen in the standalone build. Pointed to: {}   {}",
                object->ToString(), AmbitUtils::GetPathString(object));
        else if (const int index = globalIndices.at(entry.Data.LightmapIndex); index == Renderer::NoLightmap)
            Log::Error("Should have contained lightmap in array. Logic bug.");
        else
            SetLightmap(*renderer, index, entry.Data.LightmapScaleOffset);
    }
    for (const ReflectionProbeEntry& entry : ReflectionProbes)
        if (const Ref<ReflectionProbe> probe = store->Get(entry.UnpackedId).As<ReflectionProbe>())
            probe->BakedTexture = entry.Data;
}

void SceneLightingData::ApplyLightProbes() const {
    // A bake without probes leaves the current ones in place.
    if (Probes)
        Service<Lighting>().Probes = Probes;
}

void SceneLightingData::ClearLightingData(Ref<Scene> scene) {
    for (const Ref<MeshRenderer>& renderer :
         AmbitUtils::GetComponentsInChildren<MeshRenderer>(scene, Inactive::Include))
        renderer->LightmapIndex = Renderer::NoLightmap;
}

Ref<SceneLightingDataAsset> SceneLightingDataAsset::Load(const std::string& path) {
    LoadedAssets::Entry& entry = Service<LoadedAssets>().ByPath[path];
    // The user is counted even if the bake then fails to load, so every Load needs its own
    // Release. A failed entry keeps an empty asset, and the next Load of the path tries again.
    ++entry.Users;
    if (const Ref<BakedLighting> baked = entry.Asset ? nullptr : BakedLighting::Load(path)) {
        entry.Asset = Assets::Create<SceneLightingDataAsset>();
        entry.Asset->Data = SceneLightingData::From(*baked);
    }
    return entry.Asset;
}

void SceneLightingDataAsset::Release(const std::string& path) {
    std::map<std::string, LoadedAssets::Entry>& loaded = Service<LoadedAssets>().ByPath;
    const auto found = loaded.find(path);
    // The count drops inside this test: with two users, the first call goes from 2 to 1 and
    // returns, the second reaches 0 and frees. A path without an entry is ignored.
    if (found == loaded.end() || --found->second.Users > 0)
        return;
    if (const Ref<SceneLightingDataAsset> asset = found->second.Asset)
        Destroy(asset);
    loaded.erase(found);
    BakedLighting::Unload(path);
}

void SceneLightingDataAsset::ApplyLightingData(const Scene& scene) const {
    Data.ApplyLightingData(scene, AmbitUtils::GetAssetPathSafe(*this));
}

}
