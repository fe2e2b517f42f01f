#pragma once

#include "engine/scene/Component.h"

#include <map>
#include <span>

namespace vessen::inline game {

class SceneLightingDataAsset;

/// On a root of every scene that is lit by the time of day: what the build baked for it, and its renderers and
/// reflection probes by the ids that the bakes use.
class SceneLightingDataStore final : public Component {
public:
    /// Gives an object an id other than its path.
    struct SerializedPair {
        std::string EditTimeId;
        Ref<Object> Reference;

        static void Describe(TypeInfo<SerializedPair>& type);
    };

    /// Empty for a time that was not baked.
    Ref<SceneLightingDataAsset> DayLighting, NightLighting;

    static void Describe(TypeInfo<SceneLightingDataStore>& type);
    /// Logs an error when there is none.
    static Ref<SceneLightingDataStore> GetStore(const Scene& scene);
    /// Empty for an unknown id.
    Ref<Object> Get(const std::string& id) const;
    /// The day's and the night's light of a scene, by its file.
    static std::array<std::string, 2> LightingPathsOf(std::string_view sceneFile);
    void GlobalObjectIdentifiersToObjects(std::span<const std::string> ids,
                                          std::vector<Ref<Object>>& outputObjects) const;

private:
    void Awake() override;
    void OnDestroy() override;
    /// The day's and the night's, as loaded.
    std::array<std::string, 2> LightingPaths() const;

    std::map<std::string, Ref<Object>> db;
    std::vector<SerializedPair> serialized;
};

}
