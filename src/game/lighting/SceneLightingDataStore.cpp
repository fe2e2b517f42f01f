/*
 * Ties a scene to its two baked lighting assets, day and night, and maps string ids to the scene's
 * objects so that baked entries can be matched to them. The asset paths are derived from the
 * scene's file path alone, so a preparer registered at start can ready them before the scene
 * exists. Awake fills the map and loads both assets, and OnDestroy releases the same two paths,
 * which keeps loads and releases in balance.
 */
#include "game/lighting/SceneLightingDataStore.h"

#include "engine/render/BakedLighting.h"
#include "engine/system/Engine.h"
#include "engine/system/Log.h"
#include "game/lighting/SceneLightingData.h"

namespace vessen::inline game {

VESSEN_REGISTER(SceneLightingDataStore);

// A room's light is the largest thing that its load reads, so it is read and decoded before the load is due.
VESSEN_START_HOOK(PrepareSceneLighting, StartRank::Game) {
    // Works in two stages: the body prepares each path, and the function that it returns hands the
    // results over later. A path whose Prepare gives an empty function is left out, so with
    // neither path the returned function does nothing.
    ScenePreparation::AddPreparer([](const std::string& sceneFile, const ScenePreparation::ContentFiles& files) {
        std::vector<std::function<void()>> handOvers;
        for (const std::string& path : SceneLightingDataStore::LightingPathsOf(sceneFile))
            if (std::function<void()> handOver = BakedLighting::Prepare(path, files))
                handOvers.push_back(std::move(handOver));
        return [handOvers] {
            for (const std::function<void()>& handOver : handOvers)
                handOver();
        };
    });
}

void SceneLightingDataStore::SerializedPair::Describe(TypeInfo<SerializedPair>& type) {
    type.Field("EditTimeId", &SerializedPair::EditTimeId).Field("Reference", &SerializedPair::Reference);
}

void SceneLightingDataStore::Describe(TypeInfo<SceneLightingDataStore>& type) {
    // Ids are paths, so they are taken before anything else wakes and moves objects about.
    type.Field("serialized", &SceneLightingDataStore::serialized).ExecutionOrder(-10000);
}

void SceneLightingDataStore::Awake() {
    const Scene& scene = *GetGameObject().GetScene();
    for (const auto& [id, component] : LightingIds(scene))
        db[id] = component;
    // Comes after the path ids, so a serialized pair wins where both give the same id.
    for (const SerializedPair& pair : serialized)
        db[pair.EditTimeId] = pair.Reference;

    const auto [day, night] = LightingPaths();
    DayLighting = SceneLightingDataAsset::Load(day);
    NightLighting = SceneLightingDataAsset::Load(night);
}

void SceneLightingDataStore::OnDestroy() {
    // A room's light is read again when it comes back, rather than held for every room ever visited.
    for (const std::string& path : LightingPaths())
        SceneLightingDataAsset::Release(path);
}

std::array<std::string, 2> SceneLightingDataStore::LightingPaths() const {
    return LightingPathsOf(GetGameObject().GetScene()->FilePath());
}

std::array<std::string, 2> SceneLightingDataStore::LightingPathsOf(std::string_view sceneFile) {
    // Only the last extension is replaced: "Rooms/Hall.x" gives "Rooms/Hall.day.lighting" and
    // "Rooms/Hall.night.lighting".
    const std::string stem = Path(sceneFile).replace_extension();
    return {stem + ".day.lighting", stem + ".night.lighting"};
}

Ref<SceneLightingDataStore> SceneLightingDataStore::GetStore(const Scene& scene) {
    // Looks at the roots alone, so a store further down the hierarchy is not found. The first root
    // that has one wins.
    for (const Ref<Transform>& root : scene.Roots())
        if (const Ref<SceneLightingDataStore> store = root->GetComponent<SceneLightingDataStore>())
            return store;
    Log::Error("(SceneLightingDataStore) There was no store found in Scene [{}]", scene.FilePath());
    return {};
}

Ref<Object> SceneLightingDataStore::Get(const std::string& id) const {
    const auto found = db.find(id);
    return found == db.end() ? Ref<Object>() : found->second;
}

void SceneLightingDataStore::GlobalObjectIdentifiersToObjects(std::span<const std::string> ids,
                                                              std::vector<Ref<Object>>& outputObjects) const {
    // The output keeps one entry for each id, in the same order, with an empty reference for an
    // unknown id, so callers can pair the two by index.
    outputObjects.clear();
    for (const std::string& id : ids)
        outputObjects.push_back(Get(id));
}

}
