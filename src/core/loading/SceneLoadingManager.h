#pragma once

#include "core/coroutines/CoroutineBehaviour.h"
#include "engine/scene/Scene.h"

namespace vessen::inline core {

/// Every scene change in play goes through here, so that a replayed run makes it between the same two fixed steps as
/// the recorded one. It lives on the harness. Await its routines from a CoroutineBehaviour; a load or unload that has
/// begun goes on even if that one is halted.
class SceneLoadingManager final : public CoroutineBehaviour {
public:
    static constexpr std::string_view LoadScenePath = "Assets/Core/Loading/LoadingScene";
    static constexpr std::string_view MainScenePath = "Assets/Game/Main";
    static constexpr std::string_view MainMenuScenePath = "Assets/Game/MainMenu/MainMenu";
    static constexpr std::string_view OutroScenePath = "Assets/Game/Outro/Outro";
    static constexpr std::string_view BootstrapScenePath = "Assets/Core/Bootstrap/Bootstrap";

    using OnSceneLoad = std::function<void(Ref<Scene>)>;

    bool LoadScenesWithLocalPhysics = false;

    SceneLoadingManager() : CoroutineBehaviour(Settings::NoSaving) {}
    /// Throws when there is none.
    static Ref<SceneLoadingManager> Instance();

    static Routine LoadSceneAsync(std::string path, LoadSceneMode mode, bool makeActive = false,
                                  OnSceneLoad onLoad = {});
    static Routine UnloadSceneAsync(Ref<Scene> scene);
    /// Unloads the game's scenes behind the loading scene and loads the main scene anew, which reads the profile again.
    /// Run it on something that outlives them, such as this manager.
    static Routine ReloadProfileInstance();
    static bool ReloadingProfileInstance() { return Instance()->reloadingProfileInstance; }
    /// Until the fixed step of that number.
    static Routine WaitForPreciseFrame(int frame);

    /// Empty unless it is loaded.
    static Ref<Scene> MainScene();
    /// All but the loading scene and test scenes, with the main scene last.
    static std::vector<Ref<Scene>> ScenesToUnload();
    static void ActivateSceneGameObjects(const Scene& scene);
    static void DestroyObjectsInLoadingScene(const Scene& scene);
    /// It lies in the loading scene, where nothing has an identity or is saved.
    static bool IsOutsideProfileInstance(const GameObject& object);

private:
    void Awake() override;

    bool reloadingProfileInstance = false;
};

}
