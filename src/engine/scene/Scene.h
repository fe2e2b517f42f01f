#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline engine {

enum class LoadSceneMode { Single, Additive };
VESSEN_ENUM(LoadSceneMode, Single, Additive);

struct LoadSceneParameters {
    LoadSceneMode Mode = LoadSceneMode::Single;
    /// Its bodies get a physics world of their own, which is stepped by hand.
    bool LocalPhysics = false;
};

/// The objects of one scene file, and those that joined them. It is destroyed when it is unloaded.
class Scene final : public Object {
public:
    static constexpr std::string_view Extension = ".scene";

    /// "Assets/Game/Main.scene".
    const std::string& FilePath() const { return path; }
    /// "Main".
    const std::string& Name() const { return name; }
    std::string ToString() const override { return path; }
    /// False while its objects wake, and again once its unloading has begun.
    bool IsLoaded() const { return loaded; }
    bool HasLocalPhysics() const { return localPhysics; }
    const std::vector<Ref<Transform>>& Roots() const { return roots; }

private:
    friend class SceneList;
    friend class Transform;
    friend class World;

    Scene(std::string path, bool localPhysics);

    std::string path;
    std::string name;
    std::vector<Ref<Transform>> roots;
    bool localPhysics;
    bool loaded = false;
};

/// A load or unload under way. A routine may co_await it.
class AsyncOperation final : public YieldInstruction {
public:
    bool IsDone() const { return done; }
    /// Reaches 1 when it is done, and not before.
    float Progress() const;
    /// Why a load was refused, which has been logged too. Nothing was unloaded for it.
    const std::optional<std::string>& Failure() const { return failure; }
    bool KeepWaiting() override { return !done; }

private:
    friend class SceneList;

    std::function<void()> work;
    int64_t firstStep = 0;
    int64_t dueStep = 0;
    bool done = false;
    std::optional<std::string> failure;
};

struct LoadedScene {
    Ref<Scene> Which;
    LoadSceneMode Mode;
};

/// Scenes come and go in the frame's IntegrateScenes phase, in the order asked. A path may leave out ".scene". Until a
/// load is due, its files are read and parsed off the main thread; when it is due it waits for them, so the step at
/// which a scene comes never depends on how fast they were read.
namespace Scenes {

/// In the next integration phase.
std::shared_ptr<AsyncOperation> Load(std::string_view path, LoadSceneParameters parameters = {});
/// In the first integration phase after AsyncSteps further fixed steps, or after none while time stands still.
std::shared_ptr<AsyncOperation> LoadAsync(std::string_view path, LoadSceneParameters parameters = {});
std::shared_ptr<AsyncOperation> UnloadAsync(Ref<Scene> scene);
/// Starts reading and parsing, off the main thread, what a load of the scene that is likely to come will need, so
/// that the load takes less of the frame in which it is made. It changes nothing in the world.
void Prepare(std::string_view path);
void SetAsyncSteps(int steps);
/// Whether a load has been asked for, or its files prepared, and has not come yet.
bool IsLoadComing();
/// Adds a scene inside this call, for start-up and tools; the first becomes the active one. Throws ContentError.
Ref<Scene> LoadNow(std::string_view path, bool localPhysics = false);

/// In the order they came, without that of the objects that survive loads.
const std::vector<Ref<Scene>>& All();
/// By path or by name.
Ref<Scene> Find(std::string_view pathOrName);
bool Exists(std::string_view path);
/// An object, active or not, by its path from a root of any scene: "Lever/Handle".
Ref<GameObject> FindByPath(std::string_view path);
/// Where new objects go. Without any scene, among those that survive loads.
Ref<Scene> Active();
void SetActive(Ref<Scene> scene);

/// These take a root object.
void MoveToScene(GameObject& root, Ref<Scene> scene);
void DontDestroyOnLoad(GameObject& root);
/// The scene of the objects that survive loads.
Scene& Persistent();

/// After its objects woke.
const Signal<LoadedScene>& OnLoaded();
/// After its objects were destroyed; the scene itself goes when the listeners have run.
const Signal<Ref<Scene>>& OnUnloaded();

}

namespace detail {
template <class T, class F>
bool SearchScene(const Scene& scene, Inactive inactive, const F& visit) {
    return std::ranges::any_of(scene.Roots(), [&](const Ref<Transform>& root) {
        const GameObject& object = root->GetGameObject();
        return (inactive == Inactive::Include || object.IsActiveSelf()) && SearchDown<T>(object, inactive, visit);
    });
}

template <class T, class F>
bool SearchScenes(Inactive inactive, const F& visit) {
    const auto search = [&](const Ref<Scene>& scene) { return SearchScene<T>(*scene, inactive, visit); };
    return search(Scenes::Persistent()) || std::ranges::any_of(Scenes::All(), search);
}
}

/// The first component of a class or interface: among the objects that survive loads, then scene by scene.
template <class T>
Ref<T> FindObjectOfType(Inactive inactive = Inactive::Skip) {
    Ref<T> found;
    detail::SearchScenes<T>(inactive, detail::TakeFirst<T>{found});
    return found;
}

template <class T>
std::vector<Ref<T>> FindObjectsOfType(Inactive inactive = Inactive::Skip) {
    std::vector<Ref<T>> found;
    detail::SearchScenes<T>(inactive, detail::TakeAll<T>{found});
    return found;
}

/// FindObjectOfType, remembered until that component is destroyed: the body of a class's `Instance()`.
template <class T>
Ref<T> FindCached(Inactive inactive = Inactive::Skip) {
    static Ref<T> cached;
    if (!cached)
        cached = FindObjectOfType<T>(inactive);
    return cached;
}

/// The same for a class of which exactly one must be loaded. Throws when there are none or several.
template <class T>
T& FindSingle() {
    static Ref<T> cached;
    if (!cached) {
        const std::vector<Ref<T>> all = FindObjectsOfType<T>();
        if (all.size() != 1)
            throw Error("There must be exactly one [{}], but there are [{}].", ShortTypeName(typeid(T)), all.size());
        cached = all.front();
    }
    return *cached;
}

}
