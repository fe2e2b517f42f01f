/*
 * Ties a component's lifetime to the profile's save state. Awake queues it with SaveManager, whose
 * restore pass runs Setup first and Restore only if Setup left saving enabled; OnDestroy takes it
 * off the lists again. Setup also replays a stored destruction, or else arms RecordDestruction for
 * a later one. SavableEnabled is the shared switch: once false, the component is neither restored
 * nor recorded as destroyed.
 */
#include "core/serialization/SavableBehaviour.h"

#include "core/harness/GameHarness.h"
#include "core/harness/VessenSystemScheduler.h"
#include "core/loading/SceneLoadingManager.h"
#include "core/serialization/IdentityManager.h"
#include "core/serialization/SaveManager.h"

namespace vessen::inline core {

VESSEN_REGISTER(GameObjectSaving);
VESSEN_REGISTER(SaveGameObjectDestroyed);

void SavableBehaviour::Awake() {
    IdentityBehaviour::Awake();
    if (!SavableEnabled)
        return;
    if (const auto manager = SaveManager::Instance())
        return manager->RegisterForSaveAndRestore(this);
    Log::Info("(SavableBehaviour) Couldn't find SaveManager, from object [{}]. Object saving disabled. It is likely "
              "that the ProfileInstanceManager does not exist.",
              ToString());
    SavableEnabled = false;
}

void SavableBehaviour::OnDestroy() {
    IdentityBehaviour::OnDestroy();
    if (const auto manager = SavableEnabled ? SaveManager::Instance() : nullptr)
        manager->Unregister(this);
}

void SavableBehaviour::Setup(const SaveState& state) {
    if (IdentityManager::VerboseLogs)
        Log::Info("(SavableBehaviour) Restore() [{}] with identity: [{}]", ToString(), Identity);
    // Without an identity there is no key to store under, so the component leaves the manager's
    // lists, and the cleared flag makes RestorePass skip its Restore.
    if (!HasIdentity() || SceneLoadingManager::IsOutsideProfileInstance(GetGameObject())) {
        if (IdentityManager::VerboseLogs)
            Log::Info("(SavableBehaviour) Disabling saving of [{}]", ToString());
        SavableEnabled = false;
        return SaveManager::Instance()->Unregister(this);
    }
    if (SavesGameObjectDestroyed()) {
        if (state.GetGlobal<bool>(DestroyedKey()).value_or(false)) {
            Log::Info("(SavableBehaviour) Destroying [{}]. Destroyed state was restored from save state.", ToString());
            // Returning before the subscription keeps this replayed destruction out of
            // RecordDestruction; the stored flag is already true and stays.
            return Destroy(GetGameObject());
        }
        GetGameObject().OnDestroyed.Subscribe(this, [this] { RecordDestruction(); });
    }
    // Disabled ones get the mark too, or unloading their scene would count as destroying them.
    VessenSystemScheduler::ScheduleSystem(this, SystemExecutionTimeslot::PreGameplayInput,
                                          [this] { hasRunUpdate = true; }, {.RunIfDisabled = true, .RunOnce = true});
}

void SavableBehaviour::RecordDestruction() const {
    // A destruction while scenes load counts as unloading only once the component has had its
    // first update; before that it is recorded, as one in play is.
    const bool unloaded = GameHarness::InSceneLoadingPhase() && hasRunUpdate;
    if (!unloaded && SavableEnabled && SaveManager::Instance() && IdentityManager::Instance())
        SaveManager::Instance()->CurrentSaveState.PutGlobal(DestroyedKey(), true);
}

void GameObjectSaving::Describe(TypeInfo<GameObjectSaving>& type) {
    type.Extends<SavableBehaviour>().Field("SaveActive", &GameObjectSaving::SaveActive);
}

void GameObjectSaving::Save(SaveState& state) {
    if (SaveActive)
        state.Put("Active", GetGameObject().IsActiveSelf());
}

void GameObjectSaving::Restore(SaveState& state) {
    SavableBehaviour::Restore(state);
    if (bool active = false; SaveActive && state.GetInto("Active", active))
        GetGameObject().SetActive(active);
}

}
