/*
 * Loads the clones of the save slot in Awake and writes all current clones to a new JSON file in
 * OnDestroy. The scene name is remembered between the two, because the file is named after the
 * scene and the active scene may be gone by the time this object is destroyed.
 */
#include "prototype/tools/PrototypeGameplayManager.h"

#include "core/assistants/AssistantManagement.h"
#include "core/assistants/AssistantSetAsset.h"
#include "core/assistants/CloningTool.h"
#include "engine/system/Engine.h"
#include "engine/system/Files.h"

#include <fmt/chrono.h>

namespace vessen::inline prototype {

VESSEN_REGISTER(PrototypeGameplayManager);

void PrototypeGameplayManager::Describe(TypeInfo<PrototypeGameplayManager>& type) {
    type.Field("AssistantPrefabOverride", &PrototypeGameplayManager::AssistantPrefabOverride)
        .Field("SaveSlot", &PrototypeGameplayManager::SaveSlot)
        .Field("AutoSave", &PrototypeGameplayManager::AutoSave);
}

PrototypeGameplayManager& PrototypeGameplayManager::Instance() {
    return FindSingle<PrototypeGameplayManager>();
}

Path PrototypeGameplayManager::SaveFolder() {
    return Engine::Current().Config().DataFolder / "SavedMachines";
}

std::string PrototypeGameplayManager::ExportFileName(std::string_view sceneName, const std::tm& localTime) {
    // tm_mon counts from zero, hence the + 1. For a scene "Lab" on 5 March 2024 at 14:07:09 the
    // name is "Lab-2024-05-3--14-07-09." followed by the extension. The time goes down to seconds,
    // so exports of one scene in the same second share a name.
    return fmt::format("{}-{:%Y-%d}-{}--{:%H-%M-%S}.{}", sceneName, localTime, localTime.tm_mon + 1, localTime,
                       AssistantSetAsset::FileExtension);
}

void PrototypeGameplayManager::Awake() {
    if (const Ref<Scene> scene = Scenes::Active())
        sceneName = scene->Name();
    // An empty slot brings in nothing, but the override below still applies to new clones.
    if (SaveSlot)
        AssistantManagement::LoadAssistantsIntoScene(SaveSlot->ToAssistantSet().Recordings,
                                                     {.Spawner = Ref<Component>(this),
                                                      .PrefabOverride = AssistantPrefabOverride,
                                                      .Clock = ClockType::Global,
                                                      .UseSpawnEffects = false,
                                                      .Mirrored = false});
    // Inactive tools are searched too, so one that is switched off at this point still gets the
    // override.
    if (AssistantPrefabOverride)
        if (const Ref<CloningTool> tool = FindObjectOfType<CloningTool>(Inactive::Include))
            tool->RigClonePrefabOverride = AssistantPrefabOverride;
}

void PrototypeGameplayManager::OnDestroy() {
    // On quitting, the scenes go first and the objects that survive loads are left active.
    if (const Ref<Scene> scene = Scenes::Active(); scene && scene.Get() != &Scenes::Persistent())
        sceneName = scene->Name();
    // Uses the name from Awake, or the default, when only the persistent scene is left.
    const Path path = SaveFolder() / ExportFileName(sceneName, fmt::localtime(std::time(nullptr)));
    // A failed write is logged and goes no further, so the rest of the teardown can carry on.
    try {
        Files::Write(path, AssistantManagement::SaveAssistantsToJSON(Assistant::AllAssistants()));
        Log::Info("Saving: Wrote the current machines to [{}]", path.string());
    } catch (const Error& error) {
        Log::Error("(PrototypeGameplayManager) The machines were not written down: {}", error.what());
    }
}

}
