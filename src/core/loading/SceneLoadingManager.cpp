/*
 * Runs scene changes as coroutines of the one manager and lets callers wait for them in fixed
 * steps. LoadSceneAsync and UnloadSceneAsync wrap the routines of SceneChanges in RunOnManager,
 * and ReloadProfileInstance chains them to swap the game's scenes for a fresh main scene, with the
 * loading scene standing in between. The remaining functions find scenes or work on the root
 * objects of one.
 */
#include "core/loading/SceneLoadingManager.h"

#include "core/harness/GameHarness.h"
#include "core/loading/SceneChanges.h"
#include "utilities/general/AssertMore.h"

namespace vessen::inline core {
namespace {

// The change belongs to the manager and the caller only polls it, so halting the caller ends the
// polling and not the change.
Routine RunOnManager(Routine change) {
    const StoppableCoroutine running = SceneLoadingManager::Instance()->RunCoroutine(std::move(change));
    const auto isOver = [running] { return !running.IsRunning(); };
    co_await WaitUtils::WaitUntilFixed(isOver);
}

}

VESSEN_REGISTER(SceneLoadingManager);

Ref<SceneLoadingManager> SceneLoadingManager::Instance() {
    if (const auto manager = FindCached<SceneLoadingManager>())
        return manager;
    throw Error("There is no SceneLoadingManager.");
}

void SceneLoadingManager::Awake() {
    CoroutineBehaviour::Awake();
    // Both handlers only log; the work on arrival is done by the subscription in SceneChanges.
    Scenes::OnLoaded().Subscribe(this, [](const LoadedScene& loaded) {
        Log::Info("(SceneManager) Finished awakening scene [{}] with mode [{}]. {}", loaded.Which->Name(),
                  EnumName(loaded.Mode), GameHarness::FrameNumberSummary());
    });
    Scenes::OnUnloaded().Subscribe(this, [](const Ref<Scene>& scene) {
        Log::Info("(SceneManager) Finished unloading scene [{}]. {}", scene->Name(), GameHarness::FrameNumberSummary());
    });
}

Routine SceneLoadingManager::LoadSceneAsync(std::string path, LoadSceneMode mode, bool makeActive, OnSceneLoad onLoad) {
    // This function is no coroutine itself, so the physics setting is read at the call and later
    // changes to it do not affect this load.
    const LoadSceneParameters parameters{mode, Instance()->LoadScenesWithLocalPhysics};
    return RunOnManager(SceneChanges::Load({std::move(path), parameters, makeActive, std::move(onLoad)}));
}

Routine SceneLoadingManager::UnloadSceneAsync(Ref<Scene> scene) {
    return RunOnManager(SceneChanges::Unload(scene));
}

Routine SceneLoadingManager::ReloadProfileInstance() {
    constexpr float LoadingWait = 0.5f;  // seconds
    Instance()->reloadingProfileInstance = true;
    co_await WaitForFixedUpdate();

    Log::Info("==== ({}) Reloading Profile Instance ====", GameHarness::FixedFrameCount());
    // Loaded before anything is unloaded, so that a scene remains once the others are gone.
    co_await LoadSceneAsync(std::string(LoadScenePath), LoadSceneMode::Additive);
    const Ref<Scene> loading = Scenes::Find(LoadScenePath);
    // Noted while the game's scenes still stand, as the measure for the check on stray objects at
    // the end.
    std::vector<Ref<Transform>> ownRoots = loading->Roots();
    Scenes::SetActive(loading);
    for (const Ref<Scene>& scene : ScenesToUnload())
        co_await UnloadSceneAsync(scene);

    Log::Info("({}) Activating gameobjects in loading scene: [{}]", GameHarness::FixedFrameCount(),
              loading->FilePath());
    ActivateSceneGameObjects(*loading);
    Log::Info("({}) START Simulating loading wait. ", GameHarness::FixedFrameCount());
    // Counted in fixed steps, so that the wait takes equally many in a recorded run and its
    // replay.
    co_await WaitUtils::WaitForSecondsFixed(LoadingWait);
    Log::Info("({}) STOP Simulating loading wait.", GameHarness::FixedFrameCount());
    // The main scene becomes the active one here, before the loading scene is unloaded.
    co_await LoadSceneAsync(std::string(MainScenePath), LoadSceneMode::Additive, true);

    // Only logged: giving up here would leave the loading scene standing for good.
    std::erase_if(ownRoots, std::logical_not());
    AssertMore::ElementsAreEqualUnordered(loading->Roots(), ownRoots,
                                          {"Extra objects were accidentally spawned into the LoadingScene!", false});
    co_await UnloadSceneAsync(loading);
    Instance()->reloadingProfileInstance = false;
}

// From step 118, a wait for 120 takes two steps. If the count is already 125 it does not wait at
// all, logs the error and lets the caller go on.
Routine SceneLoadingManager::WaitForPreciseFrame(int frame) {
    while (GameHarness::FixedFrameCount() < frame)
        co_await WaitForFixedUpdate();
    if (GameHarness::FixedFrameCount() > frame)
        Log::Error("Skipped the frame! Playback will be non-deterministic!");
}

// A main scene that is found but still loading counts as absent.
Ref<Scene> SceneLoadingManager::MainScene() {
    const Ref<Scene> scene = Scenes::Find(MainScenePath);
    return scene && scene->IsLoaded() ? scene : nullptr;
}

// The list is built anew for each call, so the caller can unload scenes while walking it. The loop
// leaves the main scene out, and it is appended only if loaded.
std::vector<Ref<Scene>> SceneLoadingManager::ScenesToUnload() {
    std::vector<Ref<Scene>> scenes;
    for (const Ref<Scene>& scene : Scenes::All())
        if (scene->Name().find("InitTestScene") == std::string::npos && !SceneChanges::IsAt(*scene, LoadScenePath) &&
            !SceneChanges::IsAt(*scene, MainScenePath))
            scenes.push_back(scene);
    if (const Ref<Scene> main = MainScene())
        scenes.push_back(main);
    return scenes;
}

void SceneLoadingManager::ActivateSceneGameObjects(const Scene& scene) {
    // Walks a copy, because waking an object can add or remove roots; the test skips those
    // destroyed meanwhile.
    for (const Ref<Transform>& root : std::vector(scene.Roots()))
        if (root)
            root->GetGameObject().SetActive(true);
}

void SceneLoadingManager::DestroyObjectsInLoadingScene(const Scene& scene) {
    // Destroying takes effect at once and would change the list being walked, hence the copy. One
    // root's end may also take another with it.
    for (const Ref<Transform>& root : std::vector(scene.Roots()))
        if (root)
            DestroyImmediate(root->GetGameObject());
}

// An object that is in no scene counts as inside.
bool SceneLoadingManager::IsOutsideProfileInstance(const GameObject& object) {
    const Ref<Scene> scene = object.GetScene();
    return scene && SceneChanges::IsAt(*scene, LoadScenePath);
}

}
