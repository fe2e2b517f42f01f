#pragma once

#include "core/serialization/SavableBehaviour.h"
#include "game/lighting/TimeOfDay.h"
#include "utilities/general/ScriptParams.h"

namespace vessen::inline engine {
class Material;
}

namespace vessen::inline game {

class SceneLightingDataAsset;

/// Keeps the profile's time of day, and swaps each scene's baked light to match, also in scenes that load later.
class VessenLightingManager final : public SavableBehaviour {
public:
    struct Params : ScriptParams<Params> {
        Ref<Material> DaytimeSkyboxMaterial, NighttimeSkyboxMaterial;
        Ref<Material> DaytimeSkyboxBakingMaterial, NighttimeSkyboxBakingMaterial;
        /// The hub's sky, into which one of the others is copied.
        Ref<Material> SharedSkyboxMaterial;

        static void Describe(TypeInfo<Params>& type);
    };

    /// Throws unless there is exactly one.
    static VessenLightingManager& Instance();
    /// After every SetTimeOfDay.
    static Signal<game::TimeOfDay>& OnTimeOfDayChange();

    static game::TimeOfDay TimeOfDay() { return Instance().runtimeTimeOfDay; }
    static void SetTimeOfDay(game::TimeOfDay time, bool isBaking = false);
    static void SetTimeOfDayScene(game::TimeOfDay time, Ref<Scene> scene);
    /// Empty when it has none for that time.
    static Ref<SceneLightingDataAsset> GetTimeOfDaySceneLightingData(const Scene& scene,
                                                                     game::TimeOfDay time = TimeOfDay());
    /// One set of probes lights all that moves: the room's, or else the hub's, or else the active scene's.
    static void UpdateLightProbes();

    void Save(SaveState& state) override;
    void Restore(SaveState& state) override;

private:
    void Awake() override;

    game::TimeOfDay runtimeTimeOfDay = game::TimeOfDay::Day;
};

/// Lets the leaves overhead catch the moonlight.
class CanopyTimeOfDay final : public Component {
public:
    std::vector<Ref<Material>> CanopyMaterials;

    static void Describe(TypeInfo<CanopyTimeOfDay>& type);

private:
    void OnEnable() override;
    void OnDisable() override { subscription.Dispose(); }

    Subscription subscription;
};

}
