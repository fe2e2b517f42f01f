/*
 * Holds the current time of day and carries it to the sky, the objects and baked light of the
 * loaded scenes, the light probes and the subscribers. A change runs through SetTimeOfDay, which
 * stores the time before anything else, because later lookups read it back from the single
 * instance. A scene that loads afterwards is lit by the load handler, which passes the stored time
 * to SetTimeOfDayScene. Probes are chosen anew after each scene is lit and after a scene unloads.
 */
#include "game/lighting/VessenLightingManager.h"

#include "core/loading/SceneLoadingManager.h"
#include "engine/render/Material.h"
#include "engine/system/Log.h"
#include "engine/system/Service.h"
#include "game/lighting/EnabledInTimeOfDay.h"
#include "game/lighting/SceneLightingData.h"
#include "game/lighting/SceneLightingDataStore.h"
#include "game/platforms/PlatformContent.h"
#include "utilities/scene/AmbitUtils.h"

namespace vessen::inline game {
namespace {

// Gives the signal a type of its own, by which Service finds it. Subscribing therefore does not go
// through Instance, which throws when there is no manager.
struct TimeOfDayChanges {
    Signal<TimeOfDay> Stream;
};

void SetSky(TimeOfDay time, bool isBaking) {
    const auto& skies = VessenLightingManager::Params::Instance();
    const Ref<Material> day = isBaking ? skies.DaytimeSkyboxBakingMaterial : skies.DaytimeSkyboxMaterial;
    const Ref<Material> night = isBaking ? skies.NighttimeSkyboxBakingMaterial : skies.NighttimeSkyboxMaterial;
    // The contents are copied into the shared material, so whatever refers to that material needs
    // no new reference. Any time other than Day, DayAndNight included, takes the night material.
    skies.SharedSkyboxMaterial->CopyFrom(time == TimeOfDay::Day ? *day : *night);
}

bool KeepsItsOwnLight(const Scene& scene) {
    // The extension comes off before the comparison, so the loader's scene paths match as paths
    // without one.
    const std::string path = Path(scene.FilePath()).replace_extension();
    return path == SceneLoadingManager::MainMenuScenePath || path == SceneLoadingManager::OutroScenePath ||
           path == SceneLoadingManager::LoadScenePath;
}

}

VESSEN_REGISTER(VessenLightingManager);
VESSEN_REGISTER_AS(VessenLightingManager::Params, "VessenLightingManagerParams");
VESSEN_REGISTER(CanopyTimeOfDay);

void VessenLightingManager::Params::Describe(TypeInfo<Params>& type) {
    type.Field("DaytimeSkyboxMaterial", &Params::DaytimeSkyboxMaterial)
        .Field("NighttimeSkyboxMaterial", &Params::NighttimeSkyboxMaterial)
        .Field("DaytimeSkyboxBakingMaterial", &Params::DaytimeSkyboxBakingMaterial)
        .Field("NighttimeSkyboxBakingMaterial", &Params::NighttimeSkyboxBakingMaterial)
        .Field("SharedSkyboxMaterial", &Params::SharedSkyboxMaterial);
}

VessenLightingManager& VessenLightingManager::Instance() {
    return FindSingle<VessenLightingManager>();
}

Signal<TimeOfDay>& VessenLightingManager::OnTimeOfDayChange() {
    return Service<TimeOfDayChanges>().Stream;
}

void VessenLightingManager::Awake() {
    SavableBehaviour::Awake();
    // Lights just the scene that has loaded. The sky is not copied again and OnTimeOfDayChange is
    // not emitted, as the time itself has not changed.
    Scenes::OnLoaded().Subscribe(
        this, [this](const LoadedScene& loaded) { SetTimeOfDayScene(runtimeTimeOfDay, loaded.Which); });
    // A scene's light goes with it, its probes too.
    Scenes::OnUnloaded().Subscribe(this, [](const Ref<Scene>&) { UpdateLightProbes(); });
}

void VessenLightingManager::Save(SaveState& state) {
    state.Put("TimeOfDay", runtimeTimeOfDay);
}

void VessenLightingManager::Restore(SaveState& state) {
    SavableBehaviour::Restore(state);
    // A state without the entry gives Day. Going through SetTimeOfDay, instead of writing the
    // field, also relights the scenes that are already loaded.
    SetTimeOfDay(state.Get<game::TimeOfDay>("TimeOfDay").value_or(game::TimeOfDay::Day));
}

void VessenLightingManager::SetTimeOfDay(game::TimeOfDay time, bool isBaking) {
    // Must come first: GetTimeOfDaySceneLightingData takes its default time from this field, so
    // storing it later would look up the light of the former time.
    Instance().runtimeTimeOfDay = time;
    Log::Info("(VessenLighting) Setting global time of day to [{}].", EnumName(time));
    SetSky(time, isBaking);
    for (const Ref<Scene>& scene : Scenes::All()) {
        if (scene->IsLoaded())
            SetTimeOfDayScene(time, scene);
        else
            Log::Info("(VessenLightingManager) Scene [{}] is not loaded. Not applying lighting.", scene->Name());
    }
    // Emitted last, so subscribers run when the sky and the loaded scenes have already been
    // switched.
    OnTimeOfDayChange().Emit(time);
}

void VessenLightingManager::SetTimeOfDayScene(game::TimeOfDay time, Ref<Scene> scene) {
    if (KeepsItsOwnLight(*scene))
        return Log::Info("(VessenLightingManager) Skipping SetTimeOfDayScene for scene: {}", scene->FilePath());
    if (scene->FilePath().empty())
        return Log::Info("(VessenLightingManager) Scene [{}] has not been saved to disk. Not applying lighting because "
                         "there are no lightmaps to apply.",
                         scene->Name());

    // The scene is made active while it is switched, and the former one is put back at the end. A
    // return added in between would leave the wrong scene active.
    const Ref<Scene> formerlyActive = Scenes::Active();
    Scenes::SetActive(scene);
    // Inactive objects are included because those hidden at the former time have to be found
    // before they can be shown again.
    for (const auto& marked : AmbitUtils::GetComponentsInChildren<EnabledInTimeOfDay>(scene, Inactive::Include))
        marked->GetGameObject().SetActive(marked->IsShownAt(time));

    if (const Ref<SceneLightingDataAsset> lighting = GetTimeOfDaySceneLightingData(*scene)) {
        lighting->ApplyLightingData(*scene);
    } else {
        Log::Info("(VessenLighting) There is no baked lighting data for scene [{}] with time [{}].", scene->Name(),
                  EnumName(time));
        // Without this, light applied for the other time would stay on the scene.
        SceneLightingData::ClearLightingData(scene);
    }
    // Runs before the former scene is active again, so the last fallback in UpdateLightProbes is
    // the scene that was just lit.
    UpdateLightProbes();
    Scenes::SetActive(formerlyActive);
}

Ref<SceneLightingDataAsset> VessenLightingManager::GetTimeOfDaySceneLightingData(const Scene& scene,
                                                                                 game::TimeOfDay time) {
    const Ref<SceneLightingDataStore> store = SceneLightingDataStore::GetStore(scene);
    if (!store)
        return {};
    // DayAndNight matches neither case and gives an empty reference, as a scene without a store
    // does.
    return time == game::TimeOfDay::Day     ? store->DayLighting
           : time == game::TimeOfDay::Night ? store->NightLighting
                                            : nullptr;
}

void VessenLightingManager::UpdateLightProbes() {
    const Ref<PlatformContent> room = FindObjectOfType<PlatformContent>();
    const Ref<Scene> roomScene = room ? room->GetGameObject().GetScene() : nullptr;
    // The first scene with baked light for the current time ends the search. A null scene or one
    // without such light is passed over, and if none is left no probes are applied.
    for (const Ref<Scene>& scene : {roomScene, SceneLoadingManager::MainScene(), Scenes::Active()})
        if (const Ref<SceneLightingDataAsset> lighting = scene ? GetTimeOfDaySceneLightingData(*scene) : nullptr)
            return lighting->ApplyLightProbes();
}

void CanopyTimeOfDay::Describe(TypeInfo<CanopyTimeOfDay>& type) {
    type.Field("CanopyMaterials", &CanopyTimeOfDay::CanopyMaterials);
}

void CanopyTimeOfDay::OnEnable() {
    // The keyword is on for Night and off for any other value. OnDisable ends the subscription, so
    // a disabled canopy does not follow changes.
    subscription = VessenLightingManager::OnTimeOfDayChange().Subscribe(this, [this](TimeOfDay time) {
        for (const Ref<Material>& material : CanopyMaterials)
            material->SetKeyword("NIGHT_LIGHTING_ON", time == TimeOfDay::Night);
    });
}

}
