#include "core/loading/SceneLoadingManager.h"

#include "core/harness/GameHarness.h"
#include "core/loading/SceneChanges.h"
#include "utilities/general/AssertMore.h"

namespace vessen::inline core {
VESSEN_REGISTER(SceneLoadingManager);

Ref<SceneLoadingManager> SceneLoadingManager::Instance() {
    if (const auto manager = FindCached<SceneLoadingManager>())
        return manager;
    throw Error("There is no SceneLoadingManager.");
}

void SceneLoadingManager::Awake() {
    CoroutineBehaviour::Awake();
    Scenes::OnLoaded().Subscribe(this, [](const LoadedScene& loaded) {
        Log::Info("(SceneManager) Finished awakening scene [{}] with mode [{}]. {}", loaded.Which->Name(),
                  EnumName(loaded.Mode), GameHarness::FrameNumberSummary());
    });
    Scenes::OnUnloaded().Subscribe(this, [](const Ref<Scene>& scene) {
        Log::Info("(SceneManager) Finished unloading scene [{}]. {}", scene->Name(), GameHarness::FrameNumberSummary());
    });
}

Routine SceneLoadingManager::WaitForPreciseFrame(int frame) {
    while (GameHarness::FixedFrameCount() < frame)
        co_await WaitForFixedUpdate();
    if (GameHarness::FixedFrameCount() > frame)
        Log::Error("Skipped the frame! Playback will be non-deterministic!");
}

Ref<Scene> SceneLoadingManager::MainScene() {
    const Ref<Scene> scene = Scenes::Find(MainScenePath);
    return scene && scene->IsLoaded() ? scene : nullptr;
}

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
    for (const Ref<Transform>& root : std::vector(scene.Roots()))
        if (root)
            root->GetGameObject().SetActive(true);
}

void SceneLoadingManager::DestroyObjectsInLoadingScene(const Scene& scene) {
    for (const Ref<Transform>& root : std::vector(scene.Roots()))
        if (root)
            DestroyImmediate(root->GetGameObject());
}

bool SceneLoadingManager::IsOutsideProfileInstance(const GameObject& object) {
    const Ref<Scene> scene = object.GetScene();
    return scene && SceneChanges::IsAt(*scene, LoadScenePath);
}

}
